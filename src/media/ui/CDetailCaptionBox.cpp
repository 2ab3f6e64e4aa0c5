/*
 * Turns one caption field of a picture document into markup, search hits included, and shows it in
 * a white framed box. The document is not owned and must outlive its use here.
 */
#include "media/ui/CDetailCaptionBox.h"

#include "data/reference/Reference.h"
#include "media/CGrfDocument.h"
#include "media/CaptionMarkup.h"

CDetailCaptionBox::CDetailCaptionBox(const CGrfDocument* document)
    : CMiniArtThumb(0)
    , document_(document)
{
}

CDetailCaptionBox::~CDetailCaptionBox() = default;

bool CDetailCaptionBox::CreateInRect(unsigned style, const QRect& rect, QWidget* parent, int id)
{
    SetFrameKind(2);
    if (!CMiniArtThumb::CreateInRect(style, rect, parent, id))
        return false;
    SetBackgroundColor(Qt::white);
    return true;
}

std::string CDetailCaptionBox::BuildCaptionMarkup(int field) const
{
    if (!document_)
        return qm::buildCaptionMarkup({}, nullptr, field);
    std::string_view caption;
    // Field 225 reads text entry 2 (225 - 223). A field that is neither the caption nor a text
    // entry, such as 222, leaves the caption empty.
    if (field == qm::kCaptionField)
        caption = document_->GetCaptionText();
    else if (field >= qm::kFirstTextEntryField)
        caption = document_->GetTextEntry(field - qm::kFirstTextEntryField).value_or("");
    const CReference* item = document_->GetReference();
    return qm::buildCaptionMarkup(caption, item ? item->GetHitList() : nullptr, field);
}

void CDetailCaptionBox::SetCaptionField(int field)
{
    // The markup is a local string, passed by address for the length of the call.
    const std::string markup = BuildCaptionMarkup(field);
    SetMarkupText(&markup, true, nullptr);
}

void CDetailCaptionBox::OnRequestResize(const QSize& size)
{
    resize(size);
    raise();
}
