#pragma once

// Colour shades, grey scale and picture thumbnails.
class TmyGraph {
public:
};
