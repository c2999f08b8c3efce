#pragma once

#include <string>
#include <vector>

namespace velmora {

// The density file of a recording at a scale: DIR/<file name>.s<scale>.dis,
// the scale as the table's scale_s column writes it.
std::string densityfilename(const std::string& dir, const std::string& path, double scale_s);

// Makes DIR when it does not exist, and refuses (status 2, with a message)
// a DIR that cannot be made or file lists in which two paths share a file
// name, whose density files would overwrite each other.
void preparedensitydir(const std::string& dir, const std::vector<std::string>& files);

}  // namespace velmora
