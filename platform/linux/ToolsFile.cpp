/*
 * Starts from the built-in tool rows and lays the user's tools file over them, returning the
 * built-in rows alone when the folder or the file cannot be used.
 */
#include "platform/linux/ToolsFile.h"

#include "platform/linux/OwnFiles.h"
#include "platform/linux/SysFiles.h"

namespace nubo::linux_platform {

ToolTable LoadToolTable(const std::string& configHome, std::ostream& warnings) {
    ToolTable table = ToolTable::BuiltIn();
    // An empty `configHome` would turn the path below into /nubo at the root of the file system.
    if (configHome.empty()) return table;
    OwnFolder folder(configHome + "/nubo", warnings);
    if (!folder.Usable()) return table;
    const std::string path = folder.Path() + "/tools.conf";
    FileProblem problem = FileProblem::None;
    const auto text = ReadBoundedFile(path, kToolsBound, &problem, Owner::User);
    // Other failures, such as a missing file, leave the built-in table without a message from
    // here.
    if (!text) {
        if (problem == FileProblem::NotRegular) folder.Refuse(path + " is not read: it is not a regular file");
        if (problem == FileProblem::NotOwn) {
            folder.Refuse(path + " is not read: it is not the user's own or others may write to it");
        }
        if (problem == FileProblem::TooLarge) {
            folder.Refuse(path + " is not read: it is larger than " + std::to_string(kToolsBound) + " bytes");
        }
        return table;
    }
    std::vector<int> errors;
    table.AddRows(*text, &errors);
    for (const int line : errors) warnings << "nubo: " << path << ":" << line << ": not a tool row, skipped\n";
    return table;
}

}  // namespace nubo::linux_platform
