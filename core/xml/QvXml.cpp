/*
 * Opens, queries and saves XML documents, and turns their elements into trees of QvXmlGroup. Each
 * public reader starts a fresh GroupReader, which goes down the tree either by querying the
 * document again with a longer path or by walking child nodes. The static names are shared by all
 * readings and looked up as each group is made.
 */
#include "core/xml/QvXml.h"

#include "core/Attempt.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

// One reading of a tree. A document decides how deep it goes, and through siblings of one name how wide.
class GroupReader {
public:
    explicit GroupReader(bool readsBelowLeaves = false) : readsBelowLeaves(readsBelowLeaves) {}

    void ReadByQuery(XmlGroupList& list, const XmlNode& doc, const std::string& xpath, int index, int depth = 0) {
        Prepare(list, depth);
        const std::string query = index > 0 ? fmt::format("{}[{}]/*", xpath, index) : xpath + "/*";
        for (const Ref<XmlNode>& element : doc.SelectNodes(query)) {
            QvXmlGroup& group = Append(list, xpath + "/" + element->Name(), *element);
            if (!group.strVal) ReadByQuery(group.childGroup, doc, group.xpath, 0, depth + 1);
        }
    }

    void ReadChildren(XmlGroupList& list, const std::string& parentPath, const XmlNode& parent, int depth = 0) {
        Prepare(list, depth);
        for (const Ref<XmlNode>& child : parent.ChildNodes()) {
            if (!child->IsComment()) ReadElement(list, parentPath + "/" + child->Name(), *child, depth);
        }
    }

    void ReadElement(XmlGroupList& list, const std::string& path, const XmlNode& element, int depth = 0) {
        QvXmlGroup& group = Append(list, path, element);
        // Without readsBelowLeaves, the childGroup of a leaf stays absent rather than empty.
        if (!group.strVal || readsBelowLeaves) ReadChildren(group.childGroup, path, element, depth + 1);
    }

    // Must run before Append, which needs a list to add to. It also gives an empty list to a
    // reading that finds nothing. Depth 200 passes and 201 throws.
    static void Prepare(XmlGroupList& list, int depth = 0) {
        if (depth > MaxDepth) throw Error("the XML elements are nested too deeply");
        if (!list) list = NewArray<Ref<QvXmlGroup>>();
    }

private:
    static constexpr int MaxDepth = 200, MaxGroups = 1'000'000;

    QvXmlGroup& Append(const XmlGroupList& list, const std::string& path, const XmlNode& element) {
        // Counts across the whole reading, because repeated siblings multiply in ReadByQuery even
        // when the tree is shallow.
        if (++groupCount > MaxGroups) throw Error("the XML document makes too many groups");
        const Ref<QvXmlGroup> group = New<QvXmlGroup>();
        group->Create(path, element.Name(), element.GetAttribute(QvXml::XML_VAL_FIELD_NAME));
        // The reference is to the group itself, not to its place in the list, so it stays good
        // while the list grows.
        return *list->emplace_back(group);
    }

    bool readsBelowLeaves;
    int groupCount = 0;
};

}  // namespace

std::string QvXml::XML_VAL_FIELD_NAME = "val";
std::string QvXml::XML_NAME_FIELD_SPLIT = "_";
std::string QvXml::XML_NAME_FIELD_DEFAULT = "-default";

ORVID_CLASS(QvXml, "Morvane.QvXml");

void QvXml::Describe(Class<QvXml>& type) {
    type.Constructor<>()
        .StaticField("XML_VAL_FIELD_NAME", &XML_VAL_FIELD_NAME)
        .StaticField("XML_NAME_FIELD_SPLIT", &XML_NAME_FIELD_SPLIT)
        .StaticField("XML_NAME_FIELD_DEFAULT", &XML_NAME_FIELD_DEFAULT)
        .StaticMethod("XmlOpen", &XmlOpen)
        .StaticMethod("XmlSave", &XmlSave)
        .StaticMethod("XmlGetSingleNode", &XmlGetSingleNode)
        .StaticMethod("XmlGetNodeList", &XmlGetNodeList)
        .StaticMethod("XmlNodeHasAttrib", &XmlNodeHasAttrib)
        .StaticMethod("XmlGetNodeAttribString", &XmlGetNodeAttribString)
        .StaticMethod("XmlGetNodeAttribInt", &XmlGetNodeAttribInt)
        .StaticMethod("CreateElement", &CreateElement)
        .StaticMethod("ReadXmlGroup", &ReadXmlGroup)
        .StaticMethod("ReadXmlMultiGroup", &ReadXmlMultiGroup)
        .StaticMethod("ReadMultiGroup", &ReadMultiGroup);
}

Ref<XmlDocument> QvXml::XmlOpen(const OptionalText& xmlPath, bool bXmlString) {
    if (!xmlPath || (!bXmlString && !IsFile(*xmlPath))) return nullptr;
    Ref<XmlDocument> document;
    const auto open = [&] {
        // The assignment comes last, so a failed read or parse leaves the document null.
        document = bXmlString ? XmlDocument::FromText(*xmlPath) : XmlDocument::FromFileBytes(ReadFile(*xmlPath));
    };
    Attempt(open, CallTrace("QvXml.XmlOpen"));
    return document;
}

void QvXml::XmlSave(const XmlDocument& xml, std::string_view filePath, bool bBom) {
    WriteFile(filePath, xml.ToFileBytes(bBom));
}

Ref<XmlNode> QvXml::XmlGetSingleNode(const XmlNode& xml, const std::string& xpath) {
    const XmlNode::List nodes = xml.SelectNodes(xpath);
    return nodes.empty() ? nullptr : nodes.front();
}

XmlNode::List QvXml::XmlGetNodeList(const XmlNode& xml, const std::string& xpath) {
    return xml.SelectNodes(xpath);
}

bool QvXml::XmlNodeHasAttrib(const XmlNode& node, const std::string& attrib) {
    return node.GetAttribute(attrib).has_value();
}

void QvXml::XmlGetNodeAttribString(const XmlNode& node, const std::string& attrib, OptionalText& sResult,
                                   const OptionalText& sDefault) {
    // A missing attribute becomes empty text, so that one test covers both cases. If sDefault is
    // absent, the result is then absent too.
    const std::string value = node.GetAttribute(attrib).value_or("");
    sResult = value.empty() ? sDefault : value;
}

void QvXml::XmlGetNodeAttribInt(const XmlNode& node, const std::string& attrib, int& iResult, int iDefault) {
    const std::string value = node.GetAttribute(attrib).value_or("");
    iResult = value.empty() ? iDefault : ParseAttribInt(value);
}

int QvXml::ParseAttribInt(std::string_view text) {
    const std::optional<int64_t> number = ParseInteger(text);
    // 2147483648 is a valid 64-bit number but does not fit an int, so it throws and does not wrap.
    if (!number || !std::in_range<int>(*number)) throw Error("\"{}\" is not a 32-bit integer", text);
    return static_cast<int>(*number);
}

Ref<XmlNode> QvXml::CreateElement(const XmlDocument& xml, XmlNode& parentNode, const std::string& name) {
    if (!parentNode.SharesDocumentWith(xml)) throw Error("the parent node belongs to another document");
    return parentNode.AppendElement(name);
}

void QvXml::ReadXmlGroup(XmlGroupList& groupList, const XmlDocument& doc, const std::string& xpath, int index) {
    GroupReader().ReadByQuery(groupList, doc, xpath, index);
}

void QvXml::ReadXmlMultiGroup(XmlGroupList& groupList, const XmlDocument& doc, const std::string& xpath,
                              bool isForceChild) {
    GroupReader::Prepare(groupList);
    // One reader serves all the matches, so the limit on groups holds for their sum, while depth
    // starts at 0 for each. Paths begin with xpath as written: /root/item gives children such as
    // /root/item/name.
    GroupReader reader(isForceChild);
    for (const Ref<XmlNode>& element : doc.SelectNodes(xpath)) reader.ReadElement(groupList, xpath, *element);
}

// The nodes come from nodeParent. xpathParent is not queried, but merely begins the paths stored
// in the groups.
void QvXml::ReadMultiGroup(XmlGroupList& groupList, const XmlDocument& /*doc*/, const std::string& xpathParent,
                           const XmlNode& nodeParent, bool isForceChild) {
    GroupReader(isForceChild).ReadChildren(groupList, xpathParent, nodeParent);
}

}  // namespace Morvane
