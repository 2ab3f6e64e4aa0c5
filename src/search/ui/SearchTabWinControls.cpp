// Making the search tab's controls: the topic line, the word lines with their operators, the
// scope choices, the search and mode buttons and the kind filter.

#include "data/rin/Rin.h"
#include "search/ui/RefListWindow.h"
#include "search/ui/SearchTabWin.h"
#include "ui/CDibButton.h"
#include "ui/CRadioButton.h"
#include "ui/FilterEdits.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int kWordLimit = 50;

// The id the tab's commands and tests find a control by, and its accessible name.
void tagControl(QWidget* w, int id, const char* name)
{
    w->setProperty("controlId", id);
    w->setObjectName(QString::fromLatin1(name));
}

} // namespace

bool CSearchTabWin::createControls()
{
    results_ = new CQMRefListWindow(this);
    tagControl(results_, kResultsList, "results list");
    createWordControls();
    createScopeControls();
    createModeButtons();
    createCategoryButtons();
    return true;
}

// The topic line, the three word boxes and the two operator lists between them.
void CSearchTabWin::createWordControls()
{
    topicBox_ = new QComboBox(this);
    tagControl(topicBox_, kTopicBox, "topic box");
    topicBox_->setEditable(true);
    topicBox_->setInsertPolicy(QComboBox::NoInsert);
    // What the reader types is searched as typed: an editable box would otherwise complete
    // it from the earlier queries, and Enter would take the completion instead of searching.
    topicBox_->setCompleter(nullptr);
    topicBox_->setMaxVisibleItems(6);
    topicBox_->setFont(labelFont_);

    const int boxIds[] = {kWordBox1, kWordBox2, kWordBox3};
    for (std::size_t k = 0; k < wordBoxes_.size(); ++k) {
        auto* box = new QLineEdit(this);
        tagControl(box, boxIds[k], "word box");
        box->setObjectName(QStringLiteral("word box %1").arg(k + 1));
        box->setMaxLength(kWordLimit);
        box->setFont(labelFont_);
        wordBoxes_[k] = box;
    }
    const int operatorIds[] = {kOperatorList1, kOperatorList2};
    for (std::size_t k = 0; k < operators_.size(); ++k) {
        auto* list = new QComboBox(this);
        tagControl(list, operatorIds[k], "operator list");
        list->setObjectName(QStringLiteral("operator list %1").arg(k + 1));
        list->addItems({QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not")});
        list->setCurrentIndex(0);
        list->setFont(normalFont_);
        operators_[k] = list;
    }
}

// The scope list with its radio choice, the "WORDS" choice and its number of words.
void CSearchTabWin::createScopeControls()
{
    scopeList_ = new QComboBox(this);
    tagControl(scopeList_, kScopeList, "scope list");
    scopeList_->addItems({QStringLiteral(" SENTENCE "), QStringLiteral(" PARAGRAPH "),
                          QStringLiteral(" SUB-HEADING "), QStringLiteral(" ARTICLE ")});
    scopeList_->setCurrentIndex(0);
    scopeList_->setFont(normalFont_);
    connect(scopeList_, &QComboBox::activated, this, [this] {
        // Choosing a scope from the list chooses the list over a number of words.
        wordsChoice_->SetCheck(false);
        scopeChoice_->SetCheck(true);
        wordsChoice_->update();
        scopeChoice_->update();
        CloseDropDowns();
    });

    const unsigned radioStyle = CRadioButton::kStyleAutoRadio;
    scopeChoice_ = new CRadioButton(this);
    scopeChoice_->Create(QString(), radioStyle, QRect(27, 130, 123, 14), this, kScopeChoice);
    scopeChoice_->setObjectName(QStringLiteral("scope choice"));
    scopeChoice_->setProperty("controlId", kScopeChoice);
    scopeChoice_->LoadBitmaps(509, 508);
    scopeChoice_->SetBkColor(kBackground);
    scopeChoice_->SetCheck(true);
    wordsChoice_ = new CRadioButton(this);
    wordsChoice_->Create(QStringLiteral(" WORDS"), radioStyle | CRadioButton::kStyleLabelIndent,
                         QRect(27, 148, 123, 14), this, kWordsChoice);
    wordsChoice_->setObjectName(QStringLiteral("words choice"));
    wordsChoice_->setProperty("controlId", kWordsChoice);
    wordsChoice_->LoadBitmaps(509, 508);
    wordsChoice_->SetBkColor(kBackground);
    wordsChoice_->setFont(labelFont_);
    connect(wordsChoice_, &QAbstractButton::clicked, this, [this] { OnCommand(kWordsChoice); });

    numberField_ = new CDigitEdit(this);
    numberField_->setText(QStringLiteral("8"));
    tagControl(numberField_, kNumberField, "number field");
    numberField_->setMaxLength(2);
    numberField_->setFont(normalFont_);
}

// The search button and the two buttons that switch between topic and word mode.
void CSearchTabWin::createModeButtons()
{
    searchButton_ =
        CDibButton::CreateBitmapButton(this, kSearchButton, QStringLiteral("SEARCH"), 515, 514);
    connect(searchButton_, &QAbstractButton::clicked, this, [this] { OnCommand(kSearchButton); });
    topicModeButton_ = CDibButton::CreateBitmapButton(this, kTopicModeButton,
                                                      QStringLiteral("WORD SEARCH"), 519, 518);
    connect(topicModeButton_, &QAbstractButton::clicked, this,
            [this] { OnCommand(kTopicModeButton); });
    wordModeButton_ = CDibButton::CreateBitmapButton(this, kWordModeButton,
                                                     QStringLiteral("TOPIC SEARCH"), 517, 516);
    connect(wordModeButton_, &QAbstractButton::clicked, this,
            [this] { OnCommand(kWordModeButton); });
}

// The kind filter: one radio button a kind of result, "ALL" checked.
void CSearchTabWin::createCategoryButtons()
{
    categories_ = {
        {kAll, "ALL", kAllState, kAllKinds, nullptr},
        {kVideos, "VIDEOS", 0x01, MEDIA_VIDEO, nullptr},
        {kSounds, "SOUNDS", 0x02, MEDIA_SOUND | MEDIA_PICTUREANDSOUND, nullptr},
        {kAnimations, "ANIMATIONS", 0x04, MEDIA_ANIMATION, nullptr},
        {kSimulations, "SIMULATIONS", 0x08, MEDIA_SIMULATION, nullptr},
        {kPictures, "PICTURES", 0x10, MEDIA_PICTURE, nullptr},
        {kArticles, "ARTICLES", 0x20, MEDIA_ARTICLE, nullptr},
        {kAtlas, "ATLAS", 0x80, MEDIA_MAP, nullptr},
        {kBubbleViews, "BUBBLE VIEWS", 0x200, MEDIA_PHOTOBUBBLES, nullptr},
    };
    for (Category& category : categories_) {
        auto* button = new CRadioButton(this);
        const QString label = QString::fromLatin1(category.label);
        button->setFont(normalFont_);
        button->Create(label, 0, QRect(0, 0, 75, 14), this, category.id);
        button->setObjectName(label);
        button->setProperty("controlId", category.id);
        button->SetBkColor(kBackground);
        button->resize(button->CalcSize());
        const int id = category.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        category.button = button;
    }
    categoryButton(kAll)->SetCheck(true);
}
