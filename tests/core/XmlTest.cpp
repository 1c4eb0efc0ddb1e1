/*
 * Covers the XML layer from raw documents up to the editor's settings file. Text is parsed into a
 * document, two readers turn its elements into nested groups, and a configuration built on those
 * groups is searched and merged with defaults. Outline flattens a group tree into one line so that
 * its shape can be compared as text.
 */
#include "core/xml/QvEditorSetting.h"
#include "core/xml/QvXml.h"
#include "platform/base/Files.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Morvane;

using CoreXml = EngineTest;

// "name=value(children)" for each group.
std::string Outline(const XmlGroupList& groups) {
    std::string text;
    for (const Ref<QvXmlGroup>& group : *groups) {
        // A group without a value has no "=", while an empty value shows as "y=".
        text += (text.empty() ? "" : " ") + group->strName + (group->strVal ? "=" + *group->strVal : "");
        // An empty child list prints as "()", which sets it apart from no list at all.
        if (group->childGroup) text += "(" + Outline(group->childGroup) + ")";
    }
    return text;
}

QvXmlConf ConfOf(const std::string& xml) {
    QvXmlConf conf;
    // The document is dereferenced unchecked, so the text must be well formed.
    QvXml::ReadXmlMultiGroup(conf.groupList, *QvXml::XmlOpen(xml, true), "/r/*", false);
    return conf;
}

TEST_F(CoreXml, ScriptsQueryChangeAndSaveADocument) {
    // A default stands in for a missing or empty attribute, but a word where a number is wanted
    // raises an error. "1 + 1" is valid XPath and still refused, as it yields no nodes. After doc
    // is dropped and collected, first must keep working. Reading the file back shows that "<中>"
    // survives the escaping.
    RunLua("path = '" + folder / "saved.xml" + R"('
        local Xml = Morvane.QvXml
        local doc = Xml.XmlOpen([[<r><a n="12" empty="" word="x">text</a><a/></r>]], true)
        local first = Xml.XmlGetSingleNode(doc, "//a")
        expect(Xml.XmlGetNodeList(doc, "//a").Count, 2)
        expect(Xml.XmlGetSingleNode(doc, "//b"), nil)
        expect(Xml.XmlGetNodeAttribInt(first, "n", nil, 5), 12)
        expect(Xml.XmlGetNodeAttribInt(first, "empty", nil, 5), 5)
        expect(Xml.XmlGetNodeAttribString(first, "missing", nil, "usual"), "usual")
        raises("integer", Xml.XmlGetNodeAttribInt, first, "word", nil, 5)
        raises("not an element", Xml.XmlNodeHasAttrib, Xml.XmlGetSingleNode(doc, "//@n"), "n")
        raises("XPath", Xml.XmlGetNodeList, doc, "//[")
        raises("XPath", Xml.XmlGetNodeList, doc, "1 + 1")
        raises("no XML name", Xml.CreateElement, doc, first, "a b")

        Xml.CreateElement(doc, first, "b"):SetAttribute("val", "<中>")
        Xml.XmlSave(doc, path, true)
        doc = nil
        collectgarbage()
        expect(first.InnerText, "text")
        expect(Xml.ReadXmlGroup(nil, Xml.XmlOpen(path, false), "/r/a", 1)[0].strVal, "<中>")
    )");
    EXPECT_THAT(ReadFile(folder / "saved.xml"), testing::StartsWith("\xEF\xBB\xBF"));
}

TEST_F(CoreXml, MalformedTextIsLoggedAndNoOtherFileIsRead) {
    for (const char* text : {"", "<a>", "<a></b>", "<a/><b/>", "<a/>stray", "<a b=1/>", "<a><b c='1' c='2'/></a>"}) {
        EXPECT_FALSE(QvXml::XmlOpen(text, true)) << text;
        // Taking the errors in each round proves that every bad text logs exactly one.
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("malformed XML")));
    }
    EXPECT_FALSE(QvXml::XmlOpen(std::nullopt, true) || QvXml::XmlOpen(folder / "missing", false));
    const std::string prying = "<!DOCTYPE a [<!ENTITY e SYSTEM '" + folder.Write("other", "secret") + "'>]><a>&e;</a>";
    // The external entity stays as the reference "&e;", so the word in the other file never enters
    // the document.
    EXPECT_EQ(QvXml::XmlOpen(prying, true)->InnerText(), "&e;");
}

TEST_F(CoreXml, OnlyTheQueryReaderMergesSiblingsOfOneName) {
    const Ref<XmlDocument> doc = QvXml::XmlOpen(R"(<r>
        <b> <x val="1"> <under/> </x> </b>
        <!-- a remark -->
        <b> <y val=""/> </b>
    </r>)",
                                                true);
    const auto read = [&](auto reader, auto... arguments) {
        XmlGroupList groups;
        reader(groups, *doc, arguments...);
        return Outline(groups);
    };
    // The first reader looks children up by name, so each b lists the children of both. Its number
    // picks one match, counted from 1, and 0 takes them all.
    EXPECT_EQ(read(QvXml::ReadXmlGroup, "/r", 0), "b(x=1 y=) b(x=1 y=)");
    EXPECT_EQ(read(QvXml::ReadXmlGroup, "/r/b", 2), "y=");
    // With false, a group that has a value ends there, so "under" is missing; with true its
    // children are read as well.
    EXPECT_EQ(read(QvXml::ReadXmlMultiGroup, "/r", false), "r(b(x=1) b(y=))");
    EXPECT_EQ(read(QvXml::ReadXmlMultiGroup, "//x", true), "x=1(under())");

    // Plain text inside an element is refused, because values come from the val attribute.
    EXPECT_THROW(ConfOf("<r><a>text</a></r>"), Error);
    std::string deep;
    // Nesting 300 deep must end in a reported error rather than exhaust the stack.
    for (int i = 0; i < 300; ++i) deep = "<r>" + deep + "</r>";
    EXPECT_THAT(ErrorOf([&] { ConfOf(deep); }), HasSubstr("too deeply"));
}

TEST_F(CoreXml, SearchesGiveTheSubtreeAndDefaultsFillTheGaps) {
    QvXmlConf conf = ConfOf("<r><item_a_b><mid><leaf val='main'/></mid></item_a_b><other><BASE-DEFAULT/></other></r>");
    QvXmlGroup* item = conf.groupList->front().Get();
    // The key is what follows the first underscore of the name.
    EXPECT_EQ(item->strKey, "a_b");
    // Searches ignore case and return the top group that holds the match, not the match itself.
    EXPECT_EQ(conf.FindTopGroupByName("LEAF"), item);
    EXPECT_EQ(item->FindChildByName("leaf")->xpath, "/r/*/mid");
    EXPECT_EQ(conf.FindTopGroupByValInPath("UI/Main"), item);
    // The default group here lies below "other", and only the top level is searched for it.
    EXPECT_EQ(conf.FindDefaultGroup(), nullptr);

    const QvXmlConf defaults = ConfOf("<r><base-default><size val='2'/></base-default></r>");
    conf.MergeDefault(defaults);
    // Changing the source after the merge must not show in conf, so the merge has to copy. "other"
    // receives nothing, since it already has a default group, whatever its case.
    defaults.FindDefaultGroup()->childGroup->front()->strVal = "changed";
    EXPECT_EQ(Outline(conf.groupList), "item_a_b(mid(leaf=main) base-default(size=2)) other(BASE-DEFAULT())");
    EXPECT_EQ(conf.FindTopGroupByValInPath("2"), nullptr) << "default groups are passed over";
}

TEST_F(CoreXml, EditorOptionsLiveInAFileThatIsMadeOnDemand) {
    using Setting = QvEditorSetting;
    int number = 0;
    std::string text;
    // The return value tells whether the option exists; the default is stored in number either way
    // it is missing, even with no file yet.
    EXPECT_FALSE(Setting::ReadEditorSettingInt(Setting::xeditor_resMode, number, 9));
    EXPECT_EQ(number, 9);
    Setting::WriteEditorSetting(Setting::xeditor_resMode, 2);
    Setting::WriteEditorSetting("blank", "");
    EXPECT_EQ(ReadFile(folder / "MyLog/QvEditorSetting.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n  <xeditor resMode=\"2\" blank=\"\" />\n</root>\n");
    // A blank option counts as found, yet the text becomes the default. Read as an integer, it
    // throws in spite of the default.
    EXPECT_TRUE(Setting::ReadEditorSetting("blank", text, "usual"));
    EXPECT_EQ(text, "usual");
    EXPECT_THROW(Setting::ReadEditorSettingInt("blank", number, 9), Error);

    // A damaged file is not replaced: the write fails and the parse error is logged once.
    WriteFile(Setting::EditorSettingXmlPath(), "<root>");
    EXPECT_THROW(Setting::WriteEditorSetting("a", 1), Error);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace Testing
