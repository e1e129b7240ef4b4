#pragma once
#include <any>
#include <vector>

// Arguments of a form opening, read by the form when it is shown.
using FormParam = std::vector<std::any>;
