// File and memory sources: reads, positions, descriptions and missing files.
#include "framework/media/tests/VideoLogCapture.h"
#include "framework/media/video/src/VideoDataSource.h"
#include "framework/media/video/src/VideoException.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace QVCommon;

// One set of checks runs over both sources through the base class pointer, so a file read on
// demand and one held in memory must agree on size, short reads, end of data and seeks.
TEST(VideoDataSource, BothKindsReadPositionAndMeasureTheFile)
{
    testsupport::TempDir dir;
    const std::string path = (dir / "ten.webm").string();
    testsupport::writeFile(path, "0123456789");
    VideoFileDataSource file(path);
    // The memory source loads its bytes on construction, so the file has to be written before this
    // line.
    VideoMemoryFileDataSource memory(path);
    EXPECT_EQ(file.describeSource(), path);
    EXPECT_EQ(memory.describeSource(), "MEM:" + path); // still ends in .webm
    EXPECT_EQ(file.getPosition(), 0u);                 // not opened yet

    for (VideoDataSource *source : {static_cast<VideoDataSource *>(&file), static_cast<VideoDataSource *>(&memory)}) {
        char buffer[8] = {};
        EXPECT_EQ(source->getSize(), 10u);
        EXPECT_EQ(source->read(buffer, 4), 4);
        EXPECT_EQ(source->read(buffer, 4), 4);
        // Only bytes 8 and 9 are left after two reads of 4, so the count is 2 and just the first
        // two characters of the buffer are compared; the rest still holds the previous read.
        EXPECT_EQ(source->read(buffer, 4), 2);
        EXPECT_EQ(std::string(buffer, 2), "89");
        EXPECT_EQ(source->read(buffer, 4), 0);
        // Seeks count from the start and work after the end was reached: from 3, two bytes give
        // "34".
        source->seek(3);
        EXPECT_EQ(source->getPosition(), 3u);
        EXPECT_EQ(source->read(buffer, 2), 2);
        EXPECT_EQ(std::string(buffer, 2), "34");
        // A seek past the ten bytes is accepted, and the next read reports the end with 0.
        source->seek(50);
        EXPECT_EQ(source->read(buffer, 4), 0);
    }
}

TEST(VideoDataSource, MissingFileThrowsWhenFirstUsed)
{
    // The capture has to exist before the read that throws, since the message is looked up in it
    // afterwards.
    VideoLogCapture log;
    testsupport::TempDir dir;
    const std::string path = (dir / "missing.ogv").string();
    VideoFileDataSource file(path); // made without touching the file
    EXPECT_EQ(file.getPosition(), 0u);
    char buffer[4];
    try {
        file.read(buffer, 4);
        // FAIL leaves the test here, so a read that does not throw cannot skip the message check
        // unnoticed.
        FAIL() << "no exception";
    } catch (const _VideoGenericException &e) {
        EXPECT_EQ(e.getMessageText(), "Can't open video file: " + path);
    }
    EXPECT_TRUE(log.contains("Can't open video file: " + path));
    // The variable needs its name: without one, the statement would declare a new variable called
    // path instead of opening the file.
    EXPECT_THROW(VideoMemoryFileDataSource memory(path), _VideoGenericException);

    // A folder opens, but gives fewer bytes than its size: the memory source
    // refuses it instead of holding bytes it never read.
    const std::string folder = (dir / "folder.ogv").string();
    testsupport::writeFile(folder + "/inside", "so that the folder has a size");
    try {
        VideoMemoryFileDataSource memory(folder);
        FAIL() << "no exception";
    } catch (const _VideoGenericException &e) {
        EXPECT_EQ(e.getMessageText(), "Unable to preload file to memory, short read: " + folder);
    }
}
