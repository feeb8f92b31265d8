// Reading and writing RTF of about 1 and 2 MB, and loading it into a
// QTextDocument: twice the size should take about twice the time.
//
// Two kinds of file: what our writer makes of a document with mixed
// formatting, and the wordier form a word processor writes (every run in a
// group of its own, paragraph formats repeated in full, lists and tables).
#include "richtext/rtfreader.h"
#include "richtext/rtfwriter.h"
#include "richtext/textdocument.h"
#include "rtfgen.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <map>

using namespace torval::richtext;

namespace {

// Sizes are counted in binary megabytes, so the argument 1 means 1,048,576 bytes.
constexpr qsizetype kMegabyte = 1024 * 1024;

// The wordier form of a word processor's file, about `bytes` long.
QByteArray officeStyleRtf(qsizetype bytes)
{
    // The header with its font, colour and style tables and the page size is written once, before
    // the repeated units.
    QByteArray rtf = "{\\rtf1\\ansi\\deff3\\adeflang1025\n"
                     "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f3\\froman\\fprq2\\fcharset0 "
                     "Liberation Serif{\\*\\falt Times New Roman};}{\\f4\\fnil\\fprq0\\fcharset2 OpenSymbol;}}\n"
                     "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\n"
                     "{\\stylesheet{\\s0\\snext0\\rtlch\\af7\\afs24 \\ltrch\\hich\\af3\\loch\\f3\\fs24 Normal;}}\n"
                     "{\\*\\generator bench;}\\sectd\\pgwsxn11906\\pghsxn16838\n";
    // The full paragraph format that is repeated before each paragraph, as a word processor writes
    // it.
    const QByteArray pard =
        "\\pard\\plain \\s0\\rtlch\\af7\\afs24\\alang1081 \\ltrch\\lang1031\\langfe2052\\hich\\af3"
        "\\loch\\nowidctlpar\\hyphpar0\\ltrpar\\cf0\\f3\\fs24\\lang1031\\kerning1\\dbch\\af7\\langfe2052";
    // Units are appended in a cycle of six until the size is reached, so the result overshoots by
    // at most one unit plus the closing brace. Units 0 to 2 are plain paragraphs with every run in
    // its own group, 3 is a list item with a hyperlink field, 4 is a table row and 5 has a hanging
    // indent, a bookmark and a footnote.
    for (int i = 0; rtf.size() < bytes; ++i) {
        switch (i % 6) {
        case 0:
        case 1:
        case 2:
            rtf += pard
                   + "\\ql\\ltrpar{\\loch\nVollkornbrot enth\\u228\\'e4lt }{\\loch\\b\\loch\nBallaststoffe}"
                     "{\\loch\n, }{\\loch\\cf2\\i\\loch\nVitamin B1}{\\loch\n und \\u8222\\'84Eisen\\u8220\\'93 "
                     "\\u322\\'3f\\u243\\'f3d\\u378\\'3f.}\n\\par ";
            break;
        case 3:
            rtf += pard
                   + "{\\listtext\\pard\\plain \\rtlch\\af4 \\ltrch\\hich\\af4\\loch\\f4 \\u8226\\'95\\tab}"
                     "\\ilvl0\\ls1 \\li720\\ri0\\lin720\\rin0\\fi-360\\ql\\ltrpar{\\loch\nListenpunkt mit "
                     "{\\field{\\*\\fldinst HYPERLINK \"https://example.org\" }{\\fldrslt {\\loch\\cf2\\ul "
                     "Verweis}}}}\n\\par ";
            break;
        case 4:
            // A table row of two cells ending at 3120 and 6240 twips, each cell with the full
            // paragraph format repeated.
            rtf += "\\trowd\\trql\\ltrrow\\trpaddft3\\trpaddt0\\cellx3120\\cellx6240" + pard
                   + "\\intbl\\ql\\ltrpar{\\loch\nName}\\cell" + pard
                   + "\\intbl\\ql\\ltrpar{\\loch\n12,5 mg}\\cell\\row";
            break;
        case 5:
            rtf += pard
                   + "\\qj\\fi-720\\li1440\\tx3600\\ltrpar{\\loch\nEisen:\\tab 12 mg}"
                     "{\\*\\bkmkstart m}{\\*\\bkmkend m}{\\super\\chftn}{\\*\\footnote\\chftn\\pard\\plain "
                     "{\\loch Fu\\u223\\'dfnote}}\n\\par ";
            break;
        }
    }
    // Closes the group opened by the header.
    rtf += '}';
    return rtf;
}

// Each size is built once and cached for every benchmark that uses it. std::map keeps its elements
// in place when more are added, so the references returned earlier stay valid.
const Document &mixed(int megabytes)
{
    static std::map<int, Document> docs;
    auto it = docs.find(megabytes);
    if (it == docs.end())
        it = docs.emplace(megabytes, mixedDocument(megabytes * kMegabyte)).first;
    return it->second;
}

// The writer's RTF of the cached document of the same size, also written only once.
const QByteArray &mixedRtf(int megabytes)
{
    static std::map<int, QByteArray> files;
    auto it = files.find(megabytes);
    if (it == files.end())
        it = files.emplace(megabytes, writeRtf(mixed(megabytes))).first;
    return it->second;
}

const QByteArray &officeRtf(int megabytes)
{
    static std::map<int, QByteArray> files;
    auto it = files.find(megabytes);
    if (it == files.end())
        it = files.emplace(megabytes, officeStyleRtf(megabytes * kMegabyte)).first;
    return it->second;
}

void BM_ReadRtf(benchmark::State &state)
{
    // The input is fetched before the loop, so generating it is never timed.
    const QByteArray &rtf = mixedRtf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readRtf(rtf));
    // Sets the throughput: the bytes read by all iterations together.
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["bytes"] = double(rtf.size());
    // The number of paragraphs in the document the file was written from.
    state.counters["paragraphs"] = double(mixed(int(state.range(0))).paragraphs.size());
}

void BM_ReadOfficeStyleRtf(benchmark::State &state)
{
    const QByteArray &rtf = officeRtf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readRtf(rtf));
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["bytes"] = double(rtf.size());
}

void BM_WriteRtf(benchmark::State &state)
{
    const Document &doc = mixed(int(state.range(0)));
    // Every iteration writes the same document, so the size from the last one stands for all of
    // them.
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray rtf = writeRtf(doc);
        bytes = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_LoadIntoTextDocument(benchmark::State &state)
{
    const QByteArray &rtf = mixedRtf(int(state.range(0)));
    for (auto _ : state) {
        // A fresh document each iteration, so every load starts empty; making and destroying it is
        // timed as well.
        QTextDocument doc;
        loadRtf(rtf, doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void BM_SaveFromTextDocument(benchmark::State &state)
{
    // Loaded once before the loop; only saving is timed.
    QTextDocument doc;
    loadRtf(mixedRtf(int(state.range(0))), doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(saveRtf(doc));
}

} // namespace

BENCHMARK(BM_ReadRtf)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOfficeStyleRtf)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRtf)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIntoTextDocument)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFromTextDocument)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Offscreen only when neither a platform nor a display is set, so a desktop session keeps its
    // own platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
