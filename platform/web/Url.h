// Checking, escaping and unescaping of URLs.
#pragma once

#include <string>
#include <string_view>

#include "platform/web/HttpMessage.h"

namespace Orvid::Url {

// A "file:" or "jar:" location.
bool IsLocal(std::string_view url);
// The form in which a web address is requested: spaces and bytes beyond ASCII are escaped. Throws for a malformed one.
std::string Normalize(const std::string& url);
bool IsLoopback(const std::string& url);
std::string HostOf(const std::string& url);

// As application/x-www-form-urlencoded.
std::string EncodeForm(const NamedTexts& fields);

std::string FromFilePath(std::string_view path);
// The path that the platform's file readers take. A "jar:" location is such a path already.
std::string ToFilePath(const std::string& localUrl);

}  // namespace Orvid::Url
