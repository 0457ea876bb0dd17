// Records of JSON as export writes them, a JSON array of objects or JSON Lines (an object a
// line), read with the library's event parser, so that no input is held whole: each object's
// members are handed on as named cells. A member whose value is an array or an object is one
// cell of kind other.
#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <vector>

#include "import/day_import.hpp"

namespace tallix {

using RecordSink =
    std::function<void(const std::vector<std::string>& names, const std::vector<InputCell>& cells,
                       const std::string& where)>;

// `name` names the input in the places given: "NAME: record N" for an array's records,
// "NAME:LINE" for JSON Lines, "NAME:LINE:COLUMN" for a syntax error. Both stop at the first
// syntax error, told to `problem` as the library words it.
void read_json_array(std::streambuf& in, const std::string& name, const RecordSink& record,
                     const ProblemSink& problem);
void read_json_lines(std::streambuf& in, const std::string& name, const RecordSink& record,
                     const ProblemSink& problem);

}  // namespace tallix
