// Writes a C++ source that links files into the program as named, typed resources and defines
// GetEmbeddedResources. Usage: dorim_embed OUTPUT.cpp NAME TYPE FILE [NAME TYPE FILE ...]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/lib/FileBytes.h"

namespace {

struct Resource {
    std::string sName;
    std::string sType;
    std::vector<unsigned char> aData;
};

// Replaces whatever pData held. Binary mode keeps line endings as stored, and the stream buffer
// iterators copy whitespace bytes as well.
bool ReadAll(const std::string& sPath, std::vector<unsigned char>* pData)
{
    std::ifstream in(sPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", sPath.c_str());
        return false;
    }
    pData->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void AppendBytes(std::ostringstream& out, const std::vector<unsigned char>& aData)
{
    for (size_t i = 0; i < aData.size(); ++i) {
        // Sixteen values go on a line. The cast makes the stream print a number: byte 65 comes out
        // as "65,", not "A,". The comma after the last value is legal in an initializer.
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(aData[i]) << ",";
    }
}

// The position in aResources ties the two loops together: resource 0 becomes the array kData0, and
// its kEntries row takes both the pointer and sizeof from that same array.
std::string Source(const std::vector<Resource>& aResources)
{
    std::ostringstream out;
    out << "// Made by dorim_embed at build time.\n#include \"core/Resources.h\"\n\nnamespace {\n";
    for (size_t i = 0; i < aResources.size(); ++i) {
        out << "\nconst uint8_t kData" << i << "[] = {";
        AppendBytes(out, aResources[i].aData);
        out << "\n};\n";
    }
    out << "\nconst ResourceEntry kEntries[] = {\n";
    for (size_t i = 0; i < aResources.size(); ++i) {
        out << "    {\"" << aResources[i].sName << "\", \"" << aResources[i].sType << "\", kData" << i
            << ", sizeof(kData" << i << ")},\n";
    }
    out << "};\n\n}  // namespace\n\nconst ResourceEntry* GetEmbeddedResources(size_t* pnCount)\n{\n"
        << "    *pnCount = sizeof(kEntries) / sizeof(kEntries[0]);\n    return kEntries;\n}\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv)
{
    // One triple gives argc 5 and two give 8; an argc of 7 leaves (7 - 2) % 3 = 2, an incomplete
    // triple.
    if (argc < 5 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp NAME TYPE FILE [NAME TYPE FILE ...]\n", argv[0]);
        return 2;
    }
    std::vector<Resource> aResources;
    for (int i = 2; i + 2 < argc; i += 3) {
        Resource r{argv[i], argv[i + 1], {}};
        // Every input is read before the output is opened, so an unreadable file leaves an earlier
        // output untouched.
        if (!ReadAll(argv[i + 2], &r.aData)) {
            return 1;
        }
        aResources.push_back(std::move(r));
    }
    const std::string s = Source(aResources);
    return WriteFileBytes(argv[1], s.data(), s.size()) ? 0 : 1;
}
