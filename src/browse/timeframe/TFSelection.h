#pragma once

// The complete description of one Time Frame view, copied by value between the time machine
// panel and the navigation states.

#include <QString>
#include <array>

struct CTFSelection {
    int m_bIntro = 0;              ///< 1 while the welcome text is shown
    std::array<int, 4> m_nDigit{}; ///< the year's digits, thousands first
    int m_nDateSpan = 0;           ///< last date span: 0 year ... 3 millennium
    int m_bEraMode = 0;            ///< 1 when the Era span is current
    int m_nSpanButton = 0;         ///< 0 Year ... 3 Millennium, 4 Era
    int m_bAD = 1;                 ///< 1 A.D., 0 B.C.
    int m_nCategory = 0;           ///< 0 all, 1-8 one subject category
    int m_nEra = 0;                ///< 1-based era section, 0 none
    QString m_strTerm;             ///< date term of the last date query
    QString m_strTitle;            ///< title of the shown period

    /// True when the two views differ; the span button and the title take no part.
    bool Differs(const CTFSelection& other) const
    {
        return m_bIntro != other.m_bIntro || m_nDigit != other.m_nDigit ||
               m_nDateSpan != other.m_nDateSpan || m_bEraMode != other.m_bEraMode ||
               m_bAD != other.m_bAD || m_nCategory != other.m_nCategory || m_nEra != other.m_nEra ||
               m_strTerm != other.m_strTerm;
    }
};
