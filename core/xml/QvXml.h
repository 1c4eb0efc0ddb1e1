// Opening, querying and saving XML documents, and reading them into trees of groups.
#pragma once

#include "core/xml/QvXmlGroup.h"
#include "core/xml/XmlNode.h"

namespace Morvane {

class QvXml {
public:
    static void Describe(Class<QvXml>& type);

    // The attribute that makes an element a leaf, and gives its value.
    static std::string XML_VAL_FIELD_NAME;
    // What follows this in an element's name is the group's key.
    static std::string XML_NAME_FIELD_SPLIT;
    // A name that holds this marks a default group.
    static std::string XML_NAME_FIELD_DEFAULT;

    // From a file, or with bXmlString from the text itself. Null for a missing file, and after a logged failure.
    static Ref<XmlDocument> XmlOpen(const OptionalText& xmlPath, bool bXmlString);
    static void XmlSave(const XmlDocument& xml, std::string_view filePath, bool bBom);
    static Ref<XmlNode> XmlGetSingleNode(const XmlNode& xml, const std::string& xpath);
    static XmlNode::List XmlGetNodeList(const XmlNode& xml, const std::string& xpath);
    static bool XmlNodeHasAttrib(const XmlNode& node, const std::string& attrib);
    // The default stands in for an attribute that is missing or empty.
    static void XmlGetNodeAttribString(const XmlNode& node, const std::string& attrib, OptionalText& sResult,
                                       const OptionalText& sDefault);
    static void XmlGetNodeAttribInt(const XmlNode& node, const std::string& attrib, int& iResult, int iDefault);
    static Ref<XmlNode> CreateElement(const XmlDocument& xml, XmlNode& parentNode, const std::string& name);
    // Throws unless the text is a decimal 32-bit integer.
    static int ParseAttribInt(std::string_view text);

    // The readers append to the list, and make one when there is none.

    // The children of what xpath selects, or of its index-th match. Children are found again by their path, so
    // siblings of one name each get the children of all.
    static void ReadXmlGroup(XmlGroupList& groupList, const XmlDocument& doc, const std::string& xpath, int index);
    // What xpath selects, each with its own children. With isForceChild, those of leaves too.
    static void ReadXmlMultiGroup(XmlGroupList& groupList, const XmlDocument& doc, const std::string& xpath,
                                  bool isForceChild);
    // The same for the children of one node, all of which must be elements or comments.
    static void ReadMultiGroup(XmlGroupList& groupList, const XmlDocument& doc, const std::string& xpathParent,
                               const XmlNode& nodeParent, bool isForceChild);
};

}  // namespace Morvane
