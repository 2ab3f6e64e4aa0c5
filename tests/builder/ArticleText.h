#pragma once

// The title and every paragraph of an article, one a line, for tests that look for words.

#include "builder/Content.h"

#include <string>

inline std::string textOf(const qm::content::Article& a)
{
    std::string text = a.title;
    for (const auto& s : a.sections) {
        for (const auto& p : s.paragraphs)
            text += "\n" + p.body.text;
    }
    return text;
}
