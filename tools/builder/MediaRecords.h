#pragma once

// Turns the pictures and maps of the encyclopedia into "GR" records of the media stores.

#include "builder/Content.h"
#include "builder/GrRecordWriter.h"
#include "builder/PictureDrawer.h"
#include "builder/StoreWriter.h"

namespace qm::builder {

/// The caption as a record stores it: a paragraph break as "\r\n\r\n", bold and italic runs
/// opened by bytes 130 and 129 and closed by byte 128.
std::string captionBytes(const content::Picture& picture);

/// The record of `picture`: its texts, hot spots and zoom-out item, with its pictures stored
/// as components of `store`. Throws std::invalid_argument when the record cannot hold it.
GrRecord pictureRecord(const content::Picture& picture, const PictureGifs& gifs,
                       StoreWriter& store);

} // namespace qm::builder
