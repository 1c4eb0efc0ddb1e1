#include "core/xml/XmlNode.h"

#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "platform/base/Text.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

// As a fragment, so that stray text around the root is kept and can be refused.
constexpr unsigned ParseOptions = pugi::parse_full | pugi::parse_fragment;

void CheckSingleRoot(const pugi::xml_document& document) {
    int roots = 0;
    for (const pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            throw Error("malformed XML: there is text outside the root element");
        }
        roots += node.type() == pugi::node_element;
    }
    if (roots != 1) throw Error("malformed XML: there are {} root elements", roots);
}

// The library would keep both, and read only the first.
bool RepeatsAnAttribute(pugi::xml_node node) {
    std::set<std::string_view> names;
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (!names.insert(attribute.name()).second) return true;
    }
    return false;
}

Ref<XmlDocument> Parse(std::string_view bytes, pugi::xml_encoding encoding) {
    const auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_buffer(bytes.data(), bytes.size(), ParseOptions, encoding);
    if (!result) throw Error("malformed XML at offset {}: {}", result.offset, result.description());
    CheckSingleRoot(*document);
    if (const pugi::xml_node faulty = document->find_node(RepeatsAnAttribute)) {
        throw Error("malformed XML: the element \"{}\" repeats an attribute", faulty.name());
    }
    return New<XmlDocument>(document);
}

// The library would write any name as it is, and so a file that cannot be read again.
const char* CheckName(const std::string& name) {
    const auto mayStart = [](unsigned char c) { return !isascii(c) || std::isalpha(c) || c == '_' || c == ':'; };
    const auto mayFollow = [&](unsigned char c) { return mayStart(c) || std::isdigit(c) || c == '-' || c == '.'; };
    if (!mayStart(name[0]) || !std::ranges::all_of(name, mayFollow)) throw Error("\"{}\" is no XML name", name);
    return name.c_str();
}

pugi::xml_encoding EncodingNamed(std::string_view name) {
    if (EqualsIgnoreCase(name, "UTF-16")) return pugi::encoding_utf16_le;
    return EqualsIgnoreCase(name, "ISO-8859-1") ? pugi::encoding_latin1 : pugi::encoding_utf8;
}

}  // namespace

ORVID_CLASS(XmlNode, "Morvane.XmlNode");
ORVID_CLASS(XmlDocument, "Morvane.XmlDocument");

void XmlNode::Describe(Class<XmlNode>& type) {
    type.Property("Name", &XmlNode::Name)
        .Property("InnerText", &XmlNode::InnerText)
        .Property("ChildNodes", &XmlNode::ChildNodes)
        .Method("GetAttribute", &XmlNode::GetAttribute)
        .Method("SetAttribute", &XmlNode::SetAttribute);
}

XmlNode::XmlNode(std::shared_ptr<pugi::xml_document> document, const pugi::xpath_node& place)
    : document(std::move(document)), place(std::make_unique<pugi::xpath_node>(place)) {}

XmlNode::~XmlNode() = default;

std::string XmlNode::Name() const {
    return place->attribute() ? place->attribute().name() : place->node().name();
}

std::string XmlNode::InnerText() const {
    return pugi::xpath_query(".").evaluate_string(*place);
}

bool XmlNode::IsElement() const {
    return place->node().type() == pugi::node_element;
}

bool XmlNode::IsComment() const {
    return place->node().type() == pugi::node_comment;
}

XmlNode::List XmlNode::ChildNodes() const {
    return SelectNodes("node()");
}

XmlNode::List XmlNode::SelectNodes(const std::string& xpath) const {
    try {
        pugi::xpath_node_set selected = pugi::xpath_query(xpath.c_str()).evaluate_node_set(*place);
        selected.sort();
        List nodes;
        for (const pugi::xpath_node& node : selected) nodes.push_back(New<XmlNode>(document, node));
        return nodes;
    } catch (const pugi::xpath_exception& error) {
        throw Error("the XPath expression \"{}\" is malformed: {}", xpath, error.what());
    }
}

void XmlNode::CheckElement() const {
    if (!IsElement()) throw Error("the XML node is not an element");
}

OptionalText XmlNode::GetAttribute(const std::string& name) const {
    CheckElement();
    const pugi::xml_attribute attribute = place->node().attribute(name.c_str());
    return attribute ? OptionalText(attribute.value()) : std::nullopt;
}

void XmlNode::SetAttribute(const std::string& name, const std::string& value) {
    if (!GetAttribute(name)) place->node().append_attribute(CheckName(name));
    place->node().attribute(name.c_str()).set_value(value.c_str());
}

Ref<XmlNode> XmlNode::AppendElement(const std::string& name) {
    CheckElement();
    return New<XmlNode>(document, place->node().append_child(CheckName(name)));
}

void XmlNode::SetInnerText(const std::string& text) {
    CheckElement();
    pugi::xml_node node = place->node();
    while (node.first_child()) node.remove_child(node.first_child());
    node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

void XmlDocument::Describe(Class<XmlDocument>& type) {
    type.Base<XmlNode>();
}

Ref<XmlDocument> XmlDocument::FromText(std::string_view text) {
    return Parse(text, pugi::encoding_utf8);
}

Ref<XmlDocument> XmlDocument::FromFileBytes(std::string_view bytes) {
    return Parse(bytes, pugi::encoding_auto);
}

XmlDocument::XmlDocument(const std::shared_ptr<pugi::xml_document>& parsed) : XmlNode(parsed, parsed->root()) {}

std::string XmlDocument::ToFileBytes(bool withMark) const {
    pugi::xml_document copy;
    copy.reset(*document);
    const bool isDeclared = copy.first_child().type() == pugi::node_declaration;
    pugi::xml_attribute declared = isDeclared ? copy.first_child().attribute("encoding") : pugi::xml_attribute();
    const pugi::xml_encoding encoding = withMark ? EncodingNamed(declared.value()) : pugi::encoding_utf8;
    if (encoding == pugi::encoding_utf8) declared.set_value("UTF-8");

    std::ostringstream bytes;
    copy.save(bytes, "  ", pugi::format_indent | (withMark ? pugi::format_write_bom : 0), encoding);
    return bytes.str();
}

}  // namespace Morvane
