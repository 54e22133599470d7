// The driver's verbs as lines of text.
#pragma once

#include "drive/driver.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace Qel::Drive {

/// Runs one line, such as "tap BuildList/Farm". Blank lines and those that start with # do nothing. A word with spaces
/// in it goes in double quotes. Throws when the line is malformed or its verb fails.
void RunLine(Driver& driver, std::string_view line, std::ostream& output);

/// A line for each verb.
std::string DescribeVerbs();

} // namespace Qel::Drive
