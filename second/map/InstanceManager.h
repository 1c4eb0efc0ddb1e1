// A table of instance rows kept in a comma-separated text file, for the scripts to read, change and save.
//
// Line 1 is the header: its columns after the first, up to one that reads "END", name the fields, field f lying in
// column f + 1. A line whose first column is "TRUE" is a row with its key in column 1; every other line is kept as it
// is and written back. Rows are grouped into chapters by their "chapterRefId" and "refId" fields.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "second/Platform.h"

namespace Zelkin {

class StringUtility {
public:
    static void Describe(Class<StringUtility>& type);
    // Splits one line. Spaces where a field would start are skipped; a field may be enclosed in double quotes, which
    // lets it hold the separator; a separator at the very end gives no empty field after it.
    static std::vector<std::string> Split(std::string_view s, char spliter);
};

class InstanceManager {
public:
    static void Describe(Class<InstanceManager>& type);
    using Row = std::vector<std::string>;

    // Throws for a missing file, a header without "END" and a "TRUE" line without a key; what was read so far stays.
    static void Init(const std::string& dataPath);
    // Logs and gives "" for an unknown key or field; throws for a row too short for the field.
    static std::string GetValue(const std::string& refId, const std::string& field);
    // An unknown key makes a new row with that key. Logs an unknown field; throws for a row too short for it.
    static void SetValue(const std::string& refId, const std::string& field, const std::string& value);
    // Replaces the file with every line. Throws, with the file untouched, for a value that would not read back.
    static void Save(const std::string& dataPath);

    static std::vector<Row>& data();
    static std::map<std::string, int>& indexs();
    static std::map<std::string, int>& fields();
    static Row& header();
    static std::map<std::string, std::vector<std::string>>& Chapters();
};

}  // namespace Zelkin
