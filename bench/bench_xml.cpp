// Parsing a scene-like XML text of about 1 MB: the framework's pull parser,
// the document holder, and RapidXml called directly on the UTF-8 bytes. The
// last benchmark times the pull parser and RapidXml in the same run and
// reports their ratio.
#include "framework/common/xml/XMLDocument.h"
#include "framework/common/xml/XMLReader.h"

#include <benchmark/benchmark.h>
#include <rapidxml.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace {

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

size_t ParseWithRapidXml(const std::string &text)
{
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    rapidxml::xml_document<char> document;
    document.parse<rapidxml::parse_default>(copy.data() + 3);
    size_t attributes = 0;
    std::vector<const rapidxml::xml_node<char> *> stack{&document};
    while (!stack.empty()) {
        const rapidxml::xml_node<char> *node = stack.back();
        stack.pop_back();
        for (auto *a = node->first_attribute(); a; a = a->next_attribute())
            ++attributes;
        for (auto *child = node->first_node(); child; child = child->next_sibling())
            stack.push_back(child);
    }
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

void BM_RapidXmlDirect(benchmark::State &state)
{
    const std::string &text = SceneText();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseWithRapidXml(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidXmlDirect)->Unit(benchmark::kMillisecond);

// Both parsers over the same text in each iteration; "reader_per_rapidxml" is
// how many times longer the pull parser takes.
void BM_ReaderOverRapidXml(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const std::string &text = SceneText();
    Clock::duration reader{}, rapid{};
    for (auto _ : state) {
        auto start = Clock::now();
        size_t a = ParseWithReader(text);
        auto middle = Clock::now();
        size_t b = ParseWithRapidXml(text);
        auto end = Clock::now();
        if (a != b)
            state.SkipWithError("the parsers disagree on the attribute count");
        reader += middle - start;
        rapid += end - middle;
    }
    double readerMs = std::chrono::duration<double, std::milli>(reader).count();
    double rapidMs = std::chrono::duration<double, std::milli>(rapid).count();
    state.counters["reader_ms"] = benchmark::Counter(readerMs, benchmark::Counter::kAvgIterations);
    state.counters["rapidxml_ms"] = benchmark::Counter(rapidMs, benchmark::Counter::kAvgIterations);
    state.counters["reader_per_rapidxml"] = rapidMs > 0 ? readerMs / rapidMs : 0;
}
BENCHMARK(BM_ReaderOverRapidXml)->Unit(benchmark::kMillisecond);

} // namespace
