// The two file scramblers. AssetsEncrypt leaves the content as it is; RefactoringContent XORs each byte with a key made
// of the content's length in decimal and the settings' content factor, so that the same operation restores it.
#pragma once

#include "second/Platform.h"

namespace Zelkin {

class AssetsEncrypt {
public:
    static void Describe(Class<AssetsEncrypt>& type);

    // Copies the file; a target that exists is an error.
    static void encode(const std::string& sPath, const std::string& ePath);
    static Bytes decode(const Bytes& bytes) { return bytes; }
};

class RefactoringContent {
public:
    static void Describe(Class<RefactoringContent>& type);

    // Writes the scrambled source file to the target, which it makes or replaces.
    static void RefactoringA(const std::string& sPath, const std::string& ePath);
    // Scrambles the bytes in place, and gives them back.
    static Bytes RefactoringB(const Bytes& bytes);
    static void Scramble(std::span<uint8_t> data);
};

}  // namespace Zelkin
