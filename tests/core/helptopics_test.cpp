/*
 * Checks the help topic table: a parameterised test feeds context numbers to helpTopic and expects
 * either no topic or the topic with the given file and qthelp URL. A second test walks
 * helpTopics() and requires every page to appear once and every nonzero number to appear once. It
 * also requires the numbers to be exactly the listed set and the list to open with the overview,
 * number 9999.
 */
#include "core/helptopics.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace torval;

namespace {

// One row of the parameterised test; name becomes the gtest instance name, so it must be a unique
// identifier without spaces.
struct TopicCase
{
    const char *name;
    int number;
    const char16_t *file; // null: no page
};

class HelpTopicMapping : public ::testing::TestWithParam<TopicCase>
{};

TEST_P(HelpTopicMapping, NumberLeadsToItsPage)
{
    const TopicCase &c = GetParam();
    const HelpTopic *t = helpTopic(c.number);
    // A null file marks a number without a page: helpTopic must return null and nothing else is
    // checked.
    if (!c.file) {
        EXPECT_EQ(t, nullptr);
        return;
    }
    // ASSERT ends the test on null, so the dereference of t below never runs on a null pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(QString::fromUtf16(t->file), QString::fromUtf16(c.file));
    // The URL is the fixed namespace and folder prefix followed by the bare file name, e.g. number
    // 11 gives .../hilfe/rezepte.html.
    EXPECT_EQ(helpPageUrl(*t),
              QStringLiteral("qthelp://de.torval.ernaehrungsberater/hilfe/") + QString::fromUtf16(c.file));
}

// The last argument names each instance after TopicCase::name, so a failure reports e.g.
// Topics/HelpTopicMapping.NumberLeadsToItsPage/NoTopicFour.
INSTANTIATE_TEST_SUITE_P(
    Topics, HelpTopicMapping,
    ::testing::Values(TopicCase{"UserDialogs", 3, u"benutzer.html"}, TopicCase{"SingleFood", 5, u"einzelanalysen.html"},
                      TopicCase{"BestLists", 6, u"bestenlisten.html"},
                      TopicCase{"NutrientDetails", 7, u"naehrstoffdetails.html"},
                      TopicCase{"EnergyCalculator", 8, u"energiebedarf.html"},
                      TopicCase{"DailyAnalysis", 9, u"tagesanalysen.html"},
                      TopicCase{"HouseholdMeasuresDialog", 10, u"mengen.html"},
                      TopicCase{"Recipes", 11, u"rezepte.html"}, TopicCase{"Articles", 12, u"artikel.html"},
                      TopicCase{"InfoAndLinks", 13, u"links.html"}, TopicCase{"Overview", 9999, u"uebersicht.html"},
                      // Numbers no button asks for, and the pages reached only
                      // through the contents.
                      TopicCase{"ContentsOnlyPageHasNoNumber", 0, nullptr}, TopicCase{"One", 1, nullptr},
                      TopicCase{"NoTopicFour", 4, nullptr}, TopicCase{"BeyondThePages", 14, nullptr},
                      TopicCase{"BelowTheOverview", 9998, nullptr}, TopicCase{"Negative", -1, nullptr}),
    [](const ::testing::TestParamInfo<TopicCase> &info) { return std::string(info.param.name); });

TEST(HelpTopics, EveryPageOnceEveryNumberOnce)
{
    QSet<QString> files;
    QSet<int> numbers;
    for (const HelpTopic &t : helpTopics()) {
        EXPECT_FALSE(files.contains(QString::fromUtf16(t.file))) << QString::fromUtf16(t.file).toStdString();
        files.insert(QString::fromUtf16(t.file));
        // Number 0 is left out of the uniqueness check, so any count of pages may carry it.
        if (t.number != 0) {
            EXPECT_FALSE(numbers.contains(t.number)) << t.number;
            numbers.insert(t.number);
        }
    }
    EXPECT_EQ(numbers, (QSet<int>{3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 9999}));
    // datenquellen.html must be listed even though no mapping case asks for it.
    EXPECT_TRUE(files.contains(QStringLiteral("datenquellen.html")));
    // The contents open with the overview.
    EXPECT_EQ(helpTopics().first().number, 9999);
}

} // namespace
