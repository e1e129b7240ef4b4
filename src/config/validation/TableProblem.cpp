/*
 * Appends a problem to the report, taking over location and message.
 */
#include "config/validation/TableProblem.h"

void TableReport::Add(TableLocation location, std::string message) {
    problems_.push_back(TableProblem{std::move(location), std::move(message)});
}
