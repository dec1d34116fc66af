#pragma once
// The program reads its data relative to the current folder: a DataFolder
// makes a fresh one current for the life of the object (or an existing
// folder, such as the generated fixtures), and writes pictures into it.
#include "engine/image/image_codecs.h"
#include "engine/tests/image_test_support.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class DataFolder {
public:
    DataFolder() : DataFolder(std::filesystem::path()) {}
    explicit DataFolder(const std::filesystem::path &existing)
        : m_previous(std::filesystem::current_path()),
          m_root(std::filesystem::canonical(existing.empty() ? m_temp.path() : existing))
    {
        std::filesystem::current_path(m_root);
    }
    ~DataFolder() { std::filesystem::current_path(m_previous); }
    DataFolder(const DataFolder &) = delete;
    DataFolder &operator=(const DataFolder &) = delete;

    const std::filesystem::path &root() const { return m_root; }

    void writeText(const std::string &path, const std::string &text) const
    {
        std::filesystem::create_directories((m_root / path).parent_path());
        testsupport::writeFile(m_root / path, text);
    }

    // A picture file in the format of the name's extension (BMP, TGA, PNG or JPEG).
    void writePicture(const std::string &path, int width, int height, const std::vector<uint32_t> &pixels) const
    {
        const imagetest::Bytes bytes =
            imagetest::encodePixels(pixels, width, height, true, getImageFormat(path.c_str()));
        ASSERT_FALSE(bytes.empty());
        writeText(path, std::string(bytes.begin(), bytes.end()));
    }

    // A width x height picture of one colour.
    void writeFilled(const std::string &path, int width, int height, uint32_t colour) const
    {
        writePicture(path, width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour));
    }

private:
    testsupport::TempDir m_temp;
    std::filesystem::path m_previous;
    std::filesystem::path m_root;
};
