#pragma once

#include "graphics/uKVXG_CVHelper.h"

// The canvas a chart's after-draw routine paints on: the same house vocabulary
// as on any other canvas, so that report charts and panels look alike.
class TKVX_TEECanvas_Helper : public TVelmorCanvasH {
public:
    using TVelmorCanvasH::TVelmorCanvasH;
};
