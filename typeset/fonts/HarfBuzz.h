#pragma once

#include <hb.h>

#include <memory>

// Owners of HarfBuzz's handles. Its constructors never return null: on failure they give an inert object.
namespace text {

struct HbDeleter {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

using HbBlob = std::unique_ptr<hb_blob_t, HbDeleter>;
using HbFace = std::unique_ptr<hb_face_t, HbDeleter>;
using HbBuffer = std::unique_ptr<hb_buffer_t, HbDeleter>;

} // namespace text
