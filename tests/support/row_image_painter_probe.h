// Counts a row image painter's loads in flight, for checks and benchmarks that wait for the
// pictures of a list to arrive.
#pragma once

class RowImagePainter;

struct RowImagePainterProbe {
    // Loads started by this painter that have not ended.
    static int loadsPending(const RowImagePainter& painter);
};
