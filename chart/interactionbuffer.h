#pragma once

#include "reusedpaintbuffer.h"

#include <QRegion>

// The paint buffer of a chart's interaction layer. Its overlays cover a few of its pixels and
// leave the rest transparent, so it keeps the part they drew on, paints only that and clears
// only that: blending or clearing the rest would change no pixel, yet cost as much as painting
// the curves.
class InteractionBuffer : public ReusedPaintBuffer {
public:
    using ReusedPaintBuffer::ReusedPaintBuffer;

    void draw(QCPPainter* painter) const override;
    void clear(const QColor& colour) override;

    // The overlays drew on pixels; pixels were cleared to transparent.
    void drawnOn(const QRegion& pixels) { m_drawnOn += pixels; }
    void cleared(const QRegion& pixels) { m_drawnOn -= pixels; }

protected:
    void reallocateBuffer() override;

private:
    QRegion m_drawnOn;
    // Whether the memory may hold anything beyond what was drawn on: fresh memory, or pixels
    // that are not the chart's (another pixel ratio).
    bool m_unknown = true;
};
