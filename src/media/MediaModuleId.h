#pragma once

// The movie and sound module's interface id, which the program and the module share. It carries
// the build's stamp (media/MediaModuleStamp.h, which the build makes in its own folder from the
// files the two share, the version, Qt's version, the compiler and the sanitizers), so the
// program takes only the module its own build made: one of another build under the same name is
// refused by its metadata, before its code is loaded.

#include "media/MediaModule.h"
#include "media/MediaModuleStamp.h"

#include <QtPlugin>

#define QM_MEDIA_MODULE_IID "org.quillmark.reader.MediaModule/" QM_MEDIA_MODULE_STAMP
Q_DECLARE_INTERFACE(qm::MediaModule, QM_MEDIA_MODULE_IID)
