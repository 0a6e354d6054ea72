// velmor-text: the editor's text commands for files and pipes.

#include "Cli.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    velmor::text::DescriptorSource in(0, "стандартный ввод");
    velmor::text::DescriptorSink out(1, "стандартный вывод");
    return velmor::text::runTool(args, in, out, std::cerr,
                                 velmor::text::chunkSizeFromEnvironment());
}
