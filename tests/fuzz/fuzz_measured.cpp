// Measured-values file: the reader over the whole file, then what the import does
// with the rows: a measured mixture, recomputed, painted in both views and exported.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "FuzzFile.h"
#include "app/MeasuredValues.h"
#include "config/Props.h"
#include "config/Texts.h"
#include "config/Values.h"
#include "model/Axis.h"
#include "model/Mixture.h"
#include "toolkit/core/RecordingCanvas.h"

namespace {

// Exported cells are "%f" digits or the non-finite tokens, never "inf" or "nan".
void CheckExport(const char* text, std::size_t size)
{
    // The search is case-sensitive, and printf writes non-finite values as lower-case inf and nan,
    // so a token in capitals passes.
    const std::string_view all(text, size);
    if (all.find("inf") != std::string_view::npos || all.find("nan") != std::string_view::npos)
        __builtin_trap();
}

// The context lends the mixture the canvas and the five axes, so these outlive it. Each call
// builds everything anew, and no range carries over between inputs.
void Model(const std::vector<MeasuredRow>& rows)
{
    static const bool once = [] {
        ResetProps();
        LoadTexts("");
        return true;
    }();
    (void)once;
    RecordingCanvas canvas;
    vorn::Axis* axes[5] = {};
    const vorn::Orientation orientations[5] = {vorn::Horizontal, vorn::Vertical, vorn::Vertical, vorn::Horizontal,
                                               vorn::Vertical};
    // Axes 0 to 2 serve the frequency view, 3 and 4 the Cole-Cole view. Axis 2 stands at the right
    // end of axis 0: 35 + 695 = 730.
    for (int i = 0; i < 5; ++i) {
        axes[i] = new vorn::Axis(&canvas, "a");
        axes[i]->orientation = orientations[i];
        axes[i]->length = orientations[i] == vorn::Horizontal ? 695 : 430;
        axes[i]->originX = i == 2 ? 730 : 35;
        axes[i]->originY = 480;
        axes[i]->active = true;
    }
    axes[0]->scale = vorn::Logarithmic;
    axes[0]->SetRange(1.0, 1e14, false, false);
    MixtureList mixtures;
    GraphContext context{&canvas, axes, nullptr, &mixtures};

    const std::size_t n = rows.size();
    auto* f = new double[n];
    auto* e1 = new double[n];
    auto* e2 = new double[n];
    for (std::size_t i = 0; i < n; ++i) {
        f[i] = rows[i].f;
        e1[i] = rows[i].e1;
        e2[i] = rows[i].e2;
    }
    auto* mixture = new vorn::Mixture(static_cast<int>(n), f, e1, e2, &context);
    mixture->CreateLines();
    mixtures.push_back(mixture);
    for (bool coleCole : {false, true}) {
        for (int i = 0; i < 5; ++i) {
            axes[i]->visible = coleCole == (i >= 3);
            // The inverted pair clears a range even with the extend flag set, so bounds from the
            // previous view do not widen the next. Axis 0 keeps its fixed 1 to 1e14.
            if (i > 0)
                axes[i]->SetRange(LargestValue, LowestValue, true, true);
        }
        mixture->Recompute(coleCole, !coleCole, true);
        for (int i = 0; i < 5; ++i) {
            const vorn::Axis& a = *axes[i];
            // An undefined axis is skipped, because its bounds are still the markers of an unset
            // range.
            if (a.IsDefined() && !(std::isfinite(a.min) && std::isfinite(a.max) && std::isfinite(a.shownMin) &&
                                   std::isfinite(a.shownMax) && std::isfinite(a.pitch)))
                __builtin_trap();
        }
        for (vorn::Axis* a : axes)
            a->Draw();
        coleCole ? mixture->DrawColeCole() : mixture->Draw();
        // PixelOf stops at a million pixels either way, so an origin plus an offset, at most 730 +
        // 1000000 here, stays well inside this limit.
        for (const CanvasOp& op : canvas.ops)
            if (std::abs(op.from.x) > 2000000 || std::abs(op.from.y) > 2000000 || std::abs(op.to.x) > 2000000 ||
                std::abs(op.to.y) > 2000000)
                __builtin_trap();  // beyond the pixel clamp
        // Without this the second view would check the first view's operations again.
        canvas.Clear();
    }
    char* buffer = nullptr;
    std::size_t size = 0;
    if (std::FILE* out = open_memstream(&buffer, &size)) {
        mixture->ExportValues(out, '.');
        // open_memstream guarantees buffer and size only after a flush or close, so the stream is
        // closed before the check; the buffer is then the caller's to free.
        std::fclose(out);
        CheckExport(buffer, size);
        std::free(buffer);
    }
    delete mixture;
    for (vorn::Axis* a : axes)
        delete a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<MeasuredRow> rows = ReadMeasuredFile(WriteFuzzFile(data, size));
    for (const MeasuredRow& row : rows)
        if (!std::isfinite(row.f) || !std::isfinite(row.e1) || !std::isfinite(row.e2))
            __builtin_trap();  // a number beyond the double range makes its line unreadable
    if (!rows.empty())
        Model(rows);  // the import makes no mixture of an empty file
    return 0;
}
