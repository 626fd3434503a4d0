// Conversion speed of mini-HTML texts into rich text, for the long texts that
// would make a careless converter repeat its work per line, cell or tag. The
// time per character should stay flat from 10 KB to 100 KB (100 KB well under
// 100 ms).

#include "BulkMiniHtml.h"
#include "look/text/MiniHtml.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void convert(benchmark::State& state, int textIndex)
{
    const QString text = BulkMiniHtmlTexts(state.range(0))[size_t(textIndex)].text;
    for (auto _ : state)
        benchmark::DoNotOptimize(MiniHtml::ToRichText(text));
    state.SetComplexityN(text.size());
    state.SetBytesProcessed(state.iterations() * text.size());
}

void registerCases()
{
    const auto texts = BulkMiniHtmlTexts(1);
    for (size_t i = 0; i < texts.size(); ++i)
        benchmark::RegisterBenchmark((std::string("ToRichText/") + texts[i].name).c_str(), convert, int(i))
            ->RangeMultiplier(10)
            ->Range(10'000, 100'000)
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oN);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv); // colour names resolve through the palette
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerCases();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
