#pragma once
// Pictures as the generator makes them: read back from a written PNG, or made
// in memory from an entry of an asset list.
#include "tools/assetgen/AssetDef.h"
#include "tools/assetgen/ImageKinds.h"
#include "tools/assetgen/Raster.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <png.h>
#include <string>

// The picture of a PNG file, or an empty raster when it cannot be read.
inline assetgen::Raster readPng(const std::filesystem::path &path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    assetgen::Raster r;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return r;
    image.format = PNG_FORMAT_RGBA;
    r = assetgen::Raster(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, r.pixels.data(), 0, nullptr))
        r = assetgen::Raster();
    return r;
}

// The picture an image entry describes, at the size the entry gives.
inline assetgen::Raster pictureOf(const assetgen::AssetEntry &entry)
{
    int width = 0, height = 0;
    assetgen::Raster picture;
    std::string error;
    EXPECT_TRUE(assetgen::parseSize(entry.fields[2], width, height));
    EXPECT_TRUE(assetgen::makeImage(entry, width, height, picture, error)) << error;
    return picture;
}
