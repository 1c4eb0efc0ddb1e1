// The XML document model. A node keeps its document alive. No external entity is ever read.
#pragma once

#include <memory>

#include "core/OptionalText.h"

namespace pugi {
class xml_document;
class xpath_node;
}  // namespace pugi

namespace Morvane {

class XmlNode : public Entity {
public:
    using List = std::vector<Ref<XmlNode>>;

    static void Describe(Class<XmlNode>& type);

    XmlNode(std::shared_ptr<pugi::xml_document> document, const pugi::xpath_node& place);
    ~XmlNode() override;

    std::string Name() const;
    // All the text below an element, or the value of any other node.
    std::string InnerText() const;
    bool IsElement() const;
    bool IsComment() const;
    // Text that is only white space is not among them.
    List ChildNodes() const;
    // Throws for an expression that is malformed or selects something other than nodes.
    List SelectNodes(const std::string& xpath) const;

    // These four throw for a node that is no element.
    OptionalText GetAttribute(const std::string& name) const;
    void SetAttribute(const std::string& name, const std::string& value);
    Ref<XmlNode> AppendElement(const std::string& name);
    // Replaces everything below the element with the text.
    void SetInnerText(const std::string& text);

    bool SharesDocumentWith(const XmlNode& other) const { return document == other.document; }

protected:
    std::shared_ptr<pugi::xml_document> document;

private:
    void CheckElement() const;

    std::unique_ptr<const pugi::xpath_node> place;
};

class XmlDocument final : public XmlNode {
public:
    static void Describe(Class<XmlDocument>& type);

    // Both throw unless it is well-formed. A file's bytes may be in any encoding that they name; a text is UTF-8.
    static Ref<XmlDocument> FromText(std::string_view text);
    static Ref<XmlDocument> FromFileBytes(std::string_view bytes);

    explicit XmlDocument(const std::shared_ptr<pugi::xml_document>& parsed);

    // Indented, and ended by a line break. With the mark in the declared encoding; without it in UTF-8.
    std::string ToFileBytes(bool withMark) const;
};

}  // namespace Morvane
