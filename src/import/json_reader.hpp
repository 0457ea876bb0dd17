// Records of JSON as export writes them, a JSON array of objects or JSON Lines (an object a
// line), read with the library's event parser, so that no input is held whole: each object's
// members are handed on as named cells. A member whose value is an array or an object is one
// cell of kind other. Nothing longer than a day could need is held: a string or a number past
// longest_cell bytes stops the reading as a syntax error would, and a record of more than
// most_cells members is an error of its own.
#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <vector>

#include "import/day_import.hpp"

namespace tallix {

// Given each record; false where the rest of the input need not be read.
using RecordSink =
    std::function<bool(const std::vector<std::string>& names, const std::vector<InputCell>& cells,
                       const std::string& where)>;

// The sink that gives each record to `import`, until more came than a history holds.
RecordSink day_records(DayImport& import);

// `name` names the input in the places given: "NAME: record N" for an array's records,
// "NAME:LINE" for JSON Lines, "NAME:LINE:COLUMN" for a syntax error. Both stop at the first
// syntax error, told to `problem` as the library words it.
void read_json_array(std::streambuf& in, const std::string& name, const RecordSink& record,
                     const ProblemSink& problem);
void read_json_lines(std::streambuf& in, const std::string& name, const RecordSink& record,
                     const ProblemSink& problem);

}  // namespace tallix
