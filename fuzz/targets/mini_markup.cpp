// The mini-article markup (mini-articles and update notices from the articles store, the
// credits from disc 1, picture captions): parsed into runs, laid out at a wide and a narrow
// width with a fixed-pitch measurer, every line's runs looked up, and each run's look-up text.
#include "article/ArticleLayout.h"
#include "media/MiniLayout.h"
#include "support/FuzzSupport.h"

#include <cstdlib>

namespace {

class FixedPitch : public qm::TextMeasurer {
public:
    int fontLineHeight() override { return 14; }
    int indentUnit() override { return 4; }
    int textWidth(int font, std::string_view text) override
    {
        return static_cast<int>(text.size()) * (font == 0 ? 6 : 7);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    std::vector<qm::MiniRun> runs = qm::parseMiniMarkup(markup);
    FixedPitch measurer;
    for (int width : {400, 30}) {
        const qm::MiniLayout layout = qm::layoutMiniRuns(runs, width, measurer);
        for (const qm::MiniLine& line : layout.lines) {
            if (line.last >= line.first &&
                (line.first < 0 || line.last >= static_cast<int>(runs.size())))
                std::abort();
            for (int x : {0, width / 2, width})
                if (qm::miniRunAt(runs, line, x) >= static_cast<int>(runs.size()))
                    std::abort();
        }
    }
    for (const qm::MiniRun& run : runs) {
        qm::MiniPen pen;
        qm::applyMiniStyle(run.style, pen);
        if (qm::miniLookUpText(run.text).size() > qm::kMiniLookUpMax)
            std::abort();
    }
    return 0;
}
