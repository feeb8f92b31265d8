// The report editor: opening an RTF document of about 1 and 2 MB in the
// shown window (read, build the document, lay out the first screen), and a
// form template whose REPEAT line walks 100,000 generated foods.
#include "core/templatemerge.h"
#include "editor/REMain.h"
#include "foodgen.h"
#include "richtext/rtfwriter.h"
#include "rtfgen.h"
#include "store/tables.h"
#include "store/templatetables.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A host for the editor window whose program directory is the benchmark's temporary folder and
// which offers no template tables.
class BenchHost final : public torval::editor::EditorHost
{
public:
    explicit BenchHost(QString dir) : m_dir(std::move(dir)) {}
    QString programDir() const override { return m_dir; }
    torval::TemplateTables *templateTables() override { return nullptr; }

private:
    QString m_dir;
};

// The folder is a function-local static, so every call returns the same folder and files generated
// earlier are found again.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes doc<N>.rtf only when it is missing: each size is generated once per run, and later calls
// just return the path.
QString documentOf(int megabytes)
{
    const QString path = folder().filePath(QStringLiteral("doc%1.rtf").arg(megabytes));
    if (!QFile::exists(path)) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(torval::richtext::writeRtf(mixedDocument(qsizetype(megabytes) * 1024 * 1024)));
    }
    return path;
}

void BM_OpenInEditorWindow(benchmark::State &state)
{
    // The file is made before the window, so its generation stays outside the timed loop.
    const QString path = documentOf(int(state.range(0)));
    BenchHost host(folder().path());
    torval::editor::TRichMainForm w(&host);
    w.resize(800, 600);
    w.show();
    // Lets the window finish showing before timing starts, so the first iteration does not pay for
    // the window appearing.
    QApplication::processEvents();
    for (auto _ : state) {
        w.OpenInReportEditor(path);
        // Processing the events inside the loop puts laying out the first screen into the measured
        // time.
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.Editor->document()->blockCount());
    }
    // Both counters describe the document opened last, which is the same file for every iteration
    // of one size.
    state.counters["bytes"] = double(QFileInfo(path).size());
    state.counters["paragraphs"] = w.Editor->document()->blockCount();
    w.discardAndClose();
}

void BM_TemplateRepeatOverFoods(benchmark::State &state)
{
    const QString data = folder().filePath(QStringLiteral("Data"));
    // Generated only when the data folder is missing, so later repetitions reuse the 100,000
    // foods.
    if (!QFile::exists(data))
        generateFoodData(folder().filePath(QStringLiteral("src")), data, 100000);
    torval::store::Tables tables(data);
    tables.openAll();
    const QStringList lines = {
        QStringLiteral("{\\rtf1\\ansi Stand <<Date>>\\par"),
        QStringLiteral("<<REPEAT \"Nahrung.adt\">><<\"Nahrung.adt\".\"Nahrungsmittel,40\">>\\tab "
                       "<<\"Nahrung.adt\".\"Energie,8\">> kcal\\par"),
        QStringLiteral("}")};
    qsizetype produced = 0;
    for (auto _ : state) {
        // Built inside the loop, so setting up the view counts in the measured time.
        torval::store::HandleTemplateTables view(tables);
        const torval::MergeResult r = torval::runFormTemplate(lines, view, QDate(2026, 12, 11));
        // Holds the count from the last iteration for the counter after the loop.
        produced = r.lines.size();
        benchmark::DoNotOptimize(r.lines.constLast());
    }
    state.counters["lines"] = double(produced);
    tables.releaseReads();
}

} // namespace

BENCHMARK(BM_OpenInEditorWindow)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// One iteration per repetition, since each merge walks all 100,000 records; three repetitions give
// the aggregates.
BENCHMARK(BM_TemplateRepeatOverFoods)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    // A platform chosen in the environment is kept; otherwise the offscreen platform lets the
    // window run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
