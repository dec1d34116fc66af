// Parsing a scene-like XML text of about 1 MB. The framework's pull parser
// against a fair baseline: RapidXml parsing the same bytes and building the
// same records the pull parser delivers (the text decoded to wide characters,
// every node's wide name or text, an attribute map of wide names and values
// per element). The document holder is timed on its own.
#include "framework/common/xml/XMLDocument.h"
#include "framework/common/xml/XMLReader.h"
#include "bench/side_by_side.h"

#include <benchmark/benchmark.h>
#include <rapidxml.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kGoal = 1.5;

const std::string &SceneText()
{
    static const std::string text = [] {
        std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Scene Name=\"S_1_BARN\" Width=\"1366\" Height=\"800\">\n";
        for (int i = 0; xml.size() < (1u << 20); ++i) {
            std::string n = std::to_string(i);
            xml += "\t<Object Name=\"obj_" + n + "\" Image=\"IMAGE_S01_OBJ_" + n + "\" X=\"" + std::to_string(i % 1366) +
                   "\" Y=\"" + std::to_string(i % 800) + "\" Z=\"" + std::to_string(i % 20) + "\" Visible=\"1\">\n";
            xml += "\t\t<State Name=\"closed\" Image=\"IMAGE_S01_OBJ_" + n + "_CLOSED\" Rect=\"10,20,300,40\"/>\n";
            xml += "\t\t<State Name=\"open\" Image=\"IMAGE_S01_OBJ_" + n + "_OPEN\" Rect=\"10,20,300,40\"/>\n";
            xml += "\t\t<!-- object " + n + " -->\n";
            xml += "\t\t<Event Name=\"OnClick\">\n\t\t\t<Action Type=\"ChangeScene\" Target=\"S_2_STREET\" Delay=\"0\"/>\n"
                   "\t\t\t<Action Type=\"PlaySound\" Sound=\"sg_door\"/>\n\t\t</Event>\n";
            xml += "\t\t<Text>Door &amp; latch " + n + "</Text>\n\t</Object>\n";
        }
        return xml + "</Scene>\n";
    }();
    return text;
}

// What both sides hand to their caller for each node.
struct Record {
    std::wstring name;
    std::map<std::wstring, std::wstring> attributes;
};

size_t ParseWithReader(const std::string &text)
{
    QVCommon::XMLReader reader;
    reader.OpenBytes(reinterpret_cast<const unsigned char *>(text.data()), text.size());
    QVCommon::XMLElement element;
    size_t attributes = 0;
    while (reader.NextElement(element))
        attributes += element.attributes.size();
    return attributes;
}

// UTF-8 to wide characters, ASCII copied straight.
void DecodeUtf8(const std::string &text, std::vector<wchar_t> &wide)
{
    wide.clear();
    wide.reserve(text.size() + 1);
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    for (size_t i = 0, n = text.size(); i < n;) {
        unsigned c = bytes[i];
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        c &= extra == 0 ? 0x7F : extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07;
        ++i;
        for (int k = 0; k < extra && i < n; ++k, ++i)
            c = (c << 6) | (bytes[i] & 0x3F);
        wide.push_back(static_cast<wchar_t>(c));
    }
    wide.push_back(L'\0');
}

void BuildRecords(const rapidxml::xml_node<wchar_t> *parent, Record &record, size_t &attributes)
{
    for (const auto *node = parent->first_node(); node; node = node->next_sibling()) {
        if (node->type() == rapidxml::node_data) {
            record.name.assign(node->value(), node->value_size());
            record.attributes.clear();
            continue;
        }
        if (node->type() != rapidxml::node_element)
            continue;
        record.name.assign(node->name(), node->name_size());
        record.attributes.clear();
        for (const auto *a = node->first_attribute(); a; a = a->next_attribute())
            record.attributes.emplace(std::wstring(a->name(), a->name_size()),
                                      std::wstring(a->value(), a->value_size()));
        attributes += record.attributes.size();
        BuildRecords(node, record, attributes);
        // The end of the element, as the pull parser reports it.
        record.name.assign(node->name(), node->name_size());
        record.attributes.clear();
    }
}

size_t ParseWithRapidXml(const std::string &text, std::vector<wchar_t> &wide)
{
    DecodeUtf8(text, wide);
    rapidxml::xml_document<wchar_t> document;
    document.parse<rapidxml::parse_default>(wide.data() + 1); // after the byte-order mark
    Record record;
    size_t attributes = 0;
    BuildRecords(&document, record, attributes);
    return attributes;
}

void BM_FrameworkReader(benchmark::State &state)
{
    const std::string &text = SceneText();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseWithReader(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FrameworkReader)->Unit(benchmark::kMillisecond);

void BM_RapidXmlRecords(benchmark::State &state)
{
    const std::string &text = SceneText();
    std::vector<wchar_t> wide;
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseWithRapidXml(text, wide));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidXmlRecords)->Unit(benchmark::kMillisecond);

void BM_DocumentHolder(benchmark::State &state)
{
    // The scene text is ASCII after its byte-order mark.
    const std::wstring text(SceneText().begin() + 3, SceneText().end());
    for (auto _ : state) {
        QVCommon::XMLDocument document;
        benchmark::DoNotOptimize(document.LoadText(text, "bench"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SceneText().size()));
}
BENCHMARK(BM_DocumentHolder)->Unit(benchmark::kMillisecond);

// Both sides over the same text in each iteration: ratio = pull parser / baseline.
void BM_ReaderOverRapidXml(benchmark::State &state)
{
    const std::string &text = SceneText();
    std::vector<wchar_t> wide;
    bench::SideBySide timing;
    for (auto _ : state) {
        size_t ours = 0, baseline = 0;
        timing.ours([&] { ours = ParseWithReader(text); });
        timing.baseline([&] { baseline = ParseWithRapidXml(text, wide); });
        if (ours != baseline) {
            state.SkipWithError("the parsers disagree on the attribute count");
            break;
        }
    }
    timing.report(state, bench::GoalOn::ThreadCpu, kGoal);
}
BENCHMARK(BM_ReaderOverRapidXml)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
