// nubo-sim SCENARIO: the whole program on the simulated platform, printing its trace.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "programs/harness/Harness.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: nubo-sim SCENARIO\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "nubo-sim: cannot read " << argv[1] << '\n';
        return 2;
    }
    std::ostringstream script;
    script << in.rdbuf();
    return nubo::RunScenario(script.str(), std::cout, std::cerr, std::filesystem::path(argv[1]).parent_path().string());
}
