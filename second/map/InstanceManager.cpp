/*
 * Keeps one table of text rows that Init fills from a file, GetValue and SetValue reach by key and
 * field name, and Save writes back. Rows lie in file order with the header line first, and the
 * maps hold positions in that list, so reordering or removing rows would break the lookups. Split
 * defines how a line is read, and saving checks its output against it, so the two must change
 * together.
 */
#include "second/map/InstanceManager.h"

#include <algorithm>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(StringUtility, "Zelkin.StringUtility");
ORVID_CLASS(InstanceManager, "Zelkin.InstanceManager");

void StringUtility::Describe(Orvid::Class<StringUtility>& type) {
    type.StaticMethod("Split", [](const std::string& s, const std::string& spliter) {
        // The length is counted in bytes, so a character that takes several bytes in UTF-8 is
        // refused as well.
        if (spliter.size() != 1) throw Orvid::Error("the separator must be one character, not \"{}\"", spliter);
        return Split(s, spliter[0]);
    });
}

void InstanceManager::Describe(Orvid::Class<InstanceManager>& type) {
    type.StaticMethod("Init", &Init)
        .StaticMethod("GetValue", &GetValue)
        .StaticMethod("SetValue", &SetValue)
        .StaticMethod("Save", &Save)
        .StaticProperty("data", &data)
        .StaticProperty("indexs", &indexs)
        .StaticProperty("fields", &fields)
        .StaticProperty("header", &header)
        .StaticProperty("Chapters", &Chapters);
}

namespace {

constexpr char Separator = ',';
constexpr std::string_view RowMark = "TRUE";
constexpr std::string_view HeaderEnd = "END";

// The map indexs leads from a key to a position in data, and fields from a name to a position in
// header, which is one less than its column in a row.
struct Table {
    std::vector<InstanceManager::Row> data;
    std::map<std::string, int> indexs;
    std::map<std::string, int> fields;
    InstanceManager::Row header;
    std::map<std::string, std::vector<std::string>> chapters;
};

Table& TheTable() {
    return Orvid::Global<Table>();
}

// The lines of the text, without their CR, and without a byte-order mark at the start.
std::vector<std::string_view> Lines(std::string_view text) {
    // The lines are views into the caller's text, which must outlive them. Empty lines in between
    // are kept, but a line break at the very end starts no further line: "a", CR LF, "b", LF gives
    // two lines.
    text = Orvid::WithoutByteOrderMark(text);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// An unknown name gives 0, which Init turns into column 1. A table without a "refId" or
// "chapterRefId" field therefore uses the row's key in its place.
int FieldPosition(const Table& table, const std::string& name) {
    auto found = table.fields.find(name);
    return found == table.fields.end() ? 0 : found->second;
}

// Wide, since scripts can change the field numbers.
std::string& Column(InstanceManager::Row& row, int64_t column) {
    return Orvid::At(row, column);
}

void ReadHeader(Table& table, std::string_view line) {
    auto columns = StringUtility::Split(line, Separator);
    // The search starts at column 1, so an "END" in the first column does not count; the minimum
    // keeps the start within bounds for an empty line. From "ID,refId,name,END" come the fields
    // refId = 0 and name = 1, found in columns 1 and 2.
    auto end = std::find(columns.begin() + std::min<size_t>(1, columns.size()), columns.end(), HeaderEnd);
    if (end == columns.end()) throw Orvid::Error("the instance table's header has no \"END\" column");
    table.header.assign(columns.begin() + 1, end);
    for (size_t i = 0; i < table.header.size(); ++i) table.fields[table.header[i]] = static_cast<int>(i);
    // The whole line is kept, with what follows "END", so that Save can write it back. It is moved
    // from only after the header has been copied out.
    table.data.push_back(std::move(columns));
}

void ReadLine(Table& table, std::string_view line, int refIdColumn, int chapterColumn) {
    auto columns = StringUtility::Split(line, Separator);
    if (!columns.empty() && columns[0] == RowMark) {
        if (columns.size() < 2) throw Orvid::Error("an instance row has no key: \"{}\"", line);
        // Both read before the key is kept: a row too short for them must not leave a key to a row that is not there.
        const std::string& chapter = Column(columns, chapterColumn);
        const std::string& refId = Column(columns, refIdColumn);
        // The size before the row is appended is the position the row will get. If a key occurs
        // twice, the later row is the one found, while the chapters list the refId of both.
        table.indexs[columns[1]] = static_cast<int>(table.data.size());
        table.chapters[chapter].push_back(refId);
    }
    table.data.push_back(std::move(columns));
}

// Quotes only what Split would otherwise read differently: a separator would cut the value, a
// leading space would be skipped, and an empty last field would vanish. An empty field in the
// middle needs none, since "a,,b" already reads back as three fields.
bool NeedsQuotes(const std::string& value, bool last) {
    return value.find(Separator) != std::string::npos || value.starts_with(' ') || (last && value.empty());
}

// Keeps the fields but not always the spelling: a line read as "a, b," is written as "a,b". A
// value that itself begins with a double quote may fail the check below, as quotes inside values
// are not escaped.
std::string JoinLine(const InstanceManager::Row& row) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
        if (i > 0) line += Separator;
        bool quoted = NeedsQuotes(row[i], i + 1 == row.size());
        if (quoted) line += '"';
        line += row[i];
        if (quoted) line += '"';
    }
    // The file could not be read back as it was: refuse it rather than corrupt rows.
    if (line.find_first_of("\r\n") != std::string::npos || StringUtility::Split(line, Separator) != row) {
        throw Orvid::Error("an instance table value cannot be saved in a form that reads back: \"{}\"", line);
    }
    return line;
}

}  // namespace

// Each pass starts where a field may begin. The line x, "a,b",,y gives the four fields x, then
// a,b, then an empty one, then y.
std::vector<std::string> StringUtility::Split(std::string_view s, char spliter) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == ' ') {
            ++i;
        } else if (c == '"') {
            size_t close = s.find('"', i + 1);
            // A quote that is never closed is dropped, and the text after it is read as an
            // unquoted field.
            if (close == std::string_view::npos) {
                ++i;
                continue;
            }
            parts.emplace_back(s.substr(i + 1, close - i - 1));
            i = close + 1;
            // Takes the separator that belongs to the quoted field; left in place, it would count
            // as an empty field of its own.
            if (i < s.size() && s[i] == spliter) ++i;
        } else if (c == spliter) {
            parts.emplace_back();
            ++i;
        } else {
            // An unquoted field runs to the next separator and keeps its inner quotes and trailing
            // spaces.
            size_t end = s.find(spliter, i);
            parts.emplace_back(s.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            i = end == std::string_view::npos ? s.size() : end + 1;
        }
    }
    return parts;
}

// Empties the rows and maps before reading, so a file that cannot be read leaves no old rows
// behind. The header is not cleared here, but replaced once the new one has been read.
void InstanceManager::Init(const std::string& dataPath) {
    Table& table = TheTable();
    table.data.clear();
    table.fields.clear();
    table.indexs.clear();
    table.chapters.clear();
    std::string text = Orvid::ReadFile(dataPath);
    auto lines = Lines(text);
    if (lines.empty()) throw Orvid::Error("the instance table \"{}\" is empty", dataPath);
    ReadHeader(table, lines[0]);
    // The fields are known only after the header has been read, and the added 1 steps over the
    // mark in column 0.
    int refIdColumn = FieldPosition(table, "refId") + 1;
    int chapterColumn = FieldPosition(table, "chapterRefId") + 1;
    for (size_t i = 1; i < lines.size(); ++i) ReadLine(table, lines[i], refIdColumn, chapterColumn);
}

std::string InstanceManager::GetValue(const std::string& refId, const std::string& field) {
    Table& table = TheTable();
    auto row = table.indexs.find(refId);
    if (row == table.indexs.end()) {
        Orvid::Console::LogError("refId not found " + refId);
        return {};
    }
    auto column = table.fields.find(field);
    if (column == table.fields.end()) {
        Orvid::Console::LogError("field not found " + refId);
        return {};
    }
    // Adds 1 for the mark in column 0: field 1 lies in column 2. The sum is made in 64 bits, so it
    // cannot overflow whatever number a script has stored.
    return Column(Orvid::At(table.data, row->second), int64_t{column->second} + 1);
}

void InstanceManager::SetValue(const std::string& refId, const std::string& field, const std::string& value) {
    Table& table = TheTable();
    auto row = table.indexs.find(refId);
    if (row == table.indexs.end()) {
        // The key goes into column 1, so that the row is still found after saving and loading again.
        Row added(std::max<size_t>(2, table.header.size() + 1));
        added[0] = RowMark;
        added[1] = refId;
        row = table.indexs.emplace(refId, static_cast<int>(table.data.size())).first;
        table.data.push_back(std::move(added));
    }
    auto column = table.fields.find(field);
    if (column == table.fields.end()) {
        Orvid::Console::LogError("field not found " + refId);
        return;
    }
    Column(Orvid::At(table.data, row->second), int64_t{column->second} + 1) = value;
}

void InstanceManager::Save(const std::string& dataPath) {
    std::string text;
    // The whole text is built before the file is opened, which is why a refused value leaves the
    // old file as it was. Lines end in LF here, even if they were read with CR LF.
    for (const Row& row : TheTable().data) {
        text += JoinLine(row);
        text += '\n';
    }
    Orvid::WriteFile(dataPath, text);
}

// This and the accessors below hand out the live table, not copies, so a change made through them
// is what GetValue and Save see next.
std::vector<InstanceManager::Row>& InstanceManager::data() {
    return TheTable().data;
}

std::map<std::string, int>& InstanceManager::indexs() {
    return TheTable().indexs;
}

std::map<std::string, int>& InstanceManager::fields() {
    return TheTable().fields;
}

InstanceManager::Row& InstanceManager::header() {
    return TheTable().header;
}

std::map<std::string, std::vector<std::string>>& InstanceManager::Chapters() {
    return TheTable().chapters;
}

}  // namespace Zelkin
