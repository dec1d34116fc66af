/*
 * Packs encoded packets into Ogg pages and sends them to a file. A packet given to add waits
 * inside the libogg stream state; takePages drains the pages that are ready, and write stores
 * them. The last write must flush, or the packets still gathered for an unfinished page never
 * reach the file.
 */
#include "tools/assetgen/OggPages.h"

namespace assetgen {

EncodedPacket copyPacket(const ogg_packet &packet)
{
    EncodedPacket copy;
    copy.bytes.assign(packet.packet, packet.packet + packet.bytes);
    copy.granulePosition = packet.granulepos;
    copy.endOfStream = packet.e_o_s != 0;
    return copy;
}

OggPageWriter::OggPageWriter(uint32_t serial)
{
    // The top bit is masked off, so serials that differ only there name the same stream.
    ogg_stream_init(&m_stream, static_cast<int>(serial & 0x7FFFFFFF));
}

OggPageWriter::~OggPageWriter()
{
    ogg_stream_clear(&m_stream);
}

void OggPageWriter::add(const EncodedPacket &packet)
{
    ogg_packet p{};
    // libogg's field is not const, but ogg_stream_packetin only reads the bytes and copies them.
    p.packet = const_cast<unsigned char *>(packet.bytes.data());
    p.bytes = static_cast<long>(packet.bytes.size());
    p.b_o_s = m_packetNumber == 0;
    p.e_o_s = packet.endOfStream;
    p.granulepos = packet.granulePosition;
    p.packetno = m_packetNumber++;
    ogg_stream_packetin(&m_stream, &p);
}

std::vector<OggPageBytes> OggPageWriter::takePages(bool flush)
{
    std::vector<OggPageBytes> pages;
    ogg_page page;
    // Each page points into the stream's own memory, so header and body are copied before the next
    // call.
    while (flush ? ogg_stream_flush(&m_stream, &page) : ogg_stream_pageout(&m_stream, &page)) {
        OggPageBytes bytes;
        bytes.bytes.assign(page.header, page.header + page.header_len);
        bytes.bytes.insert(bytes.bytes.end(), page.body, page.body + page.body_len);
        bytes.granulePosition = ogg_page_granulepos(&page);
        pages.push_back(std::move(bytes));
    }
    return pages;
}

bool OggPageWriter::write(FILE *file, bool flush)
{
    for (const auto &page : takePages(flush))
        if (std::fwrite(page.bytes.data(), 1, page.bytes.size(), file) != page.bytes.size())
            return false;
    return true;
}

} // namespace assetgen
