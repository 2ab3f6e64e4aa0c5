/*
 * Supplies the entries for the dictionary files, either converted from GCIDE or built from the
 * small table below. The write function tries the GCIDE reader first and falls back to the table
 * when the reader returns no list, so both sources end in one call to the file writer. The
 * built-in path groups the table's rows by normalised word, which turns several senses of one word
 * into a single entry. The callback is told which source was taken before anything is written.
 */
#include "builder/SampleDictionary.h"

#include "builder/GcideReader.h"
#include "dictionary/DictionaryWords.h"

#include <QDir>
#include <map>

namespace qm::builder {

namespace {

// One sense of a word. The first line starts with a space because it is appended straight to the
// headword, and the definition carries no indent because the builder adds it.
struct BuiltInWord {
    const char* headword;
    const char* firstLine;
    const char* definition;
};

// Short definitions written for the sample discs; the words cover the look-up rules (FLY for
// FLIES, CAT for CATS, BOX for BOXES, WALK for WALKED and WALKING, ...).
constexpr BuiltInWord kBuiltInWords[] = {
    {"atlas", " n.", "A book of maps."},
    {"box", " n.", "A container with flat sides, usually with a lid."},
    {"cat", " n.", "A small furry animal kept as a pet, or any animal of its family."},
    {"comet", " n.", "A body of ice and dust that orbits the sun and shows a glowing tail."},
    {"dictionary", " n.",
     "A book that lists the words of a language in order, with their "
     "meanings."},
    {"encyclopedia", " n.", "A work that gathers knowledge of many subjects in articles."},
    {"fast", " a.", "Moving or able to move quickly."},
    {"fly", " v. i.", "To move through the air on wings."},
    {"fly", " n.", "A small insect with two wings."},
    {"glass", " n.",
     "A hard, brittle and usually transparent substance made by melting sand "
     "with soda and lime."},
    {"house", " n.", "A building in which people live."},
    {"ice cream", " n.", "A frozen sweet food made of cream or milk and flavouring."},
    {"map", " n.", "A drawing of a part of the earth's surface, showing places and roads."},
    {"o'clock", " adv.", "Of the clock: used in telling the hour."},
    {"planet", " n.", "A large body that moves in an orbit around a star."},
    {"river", " n.", "A large natural stream of water flowing to the sea or a lake."},
    {"tree", " n.", "A tall plant with a woody trunk and branches."},
    {"walk", " v. i.", "To move along on foot at an easy pace."},
    {"watch", " v. t.", "To look at attentively."},
    {"watch", " n.", "A small clock worn on the wrist or carried in a pocket."},
    {"wish", " v. t.", "To want something that cannot easily be had."},
    {"word", " n.", "A sound or a group of letters that has a meaning."},
};

} // namespace

std::vector<DictionaryEntry> builtInDictionary()
{
    // The ordered map gives the sorting by key that callers are promised, while each vector keeps
    // its senses in table order: FLY the verb stays before the noun. The pointers stay valid
    // because the table has static storage.
    std::map<std::string, std::vector<const BuiltInWord*>> forms;
    for (const BuiltInWord& word : kBuiltInWords)
        forms[qm::dict::normaliseWord(word.headword)].push_back(&word);
    std::vector<DictionaryEntry> entries;
    for (const auto& [key, senses] : forms) {
        // The first sense puts only its definition here, since its headword and first line go to
        // entryText separately. For "fly" the list becomes the verb's definition, a blank line,
        // the bold headword with " n.", and the noun's definition.
        std::vector<std::string> lines = {std::string("   ") + senses.front()->definition};
        for (std::size_t i = 1; i < senses.size(); ++i) {
            // A further sense of the same word: a blank line, then its headword in bold.
            lines.emplace_back();
            lines.push_back(boldRun(senses[i]->headword) + senses[i]->firstLine);
            lines.push_back(std::string("   ") + senses[i]->definition);
        }
        // The entry is looked up by the normalised key but shows the first sense's headword as the
        // table spells it.
        entries.push_back(
            {key, entryText(senses.front()->headword, senses.front()->firstLine, lines)});
    }
    return entries;
}

QStringList writeSampleDictionary(const QString& folder, const QString& gcideFolder,
                                  const std::function<void(const QString&)>& say)
{
    // Only a missing result selects the fallback; a list that was read but holds no words would
    // still count as GCIDE.
    std::optional<std::vector<DictionaryEntry>> entries = readGcide(gcideFolder);
    if (entries) {
        say(QStringLiteral("writing the dictionary: %1 words of GCIDE from %2")
                .arg(entries->size())
                .arg(QDir::toNativeSeparators(gcideFolder)));
    } else {
        // Filling the same optional means it holds a value on both paths, which the dereference at
        // the end relies on.
        entries = builtInDictionary();
        say(gcideFolder.isEmpty()
                ? QStringLiteral("writing the dictionary: %1 built-in words").arg(entries->size())
                : QStringLiteral("GCIDE is not installed (no gcide.index and gcide.dict.dz in "
                                 "%1; Debian package dict-gcide): writing a small dictionary "
                                 "of %2 built-in words")
                      .arg(QDir::toNativeSeparators(gcideFolder))
                      .arg(entries->size()));
    }
    return writeDictionaryFiles(*entries, folder);
}

} // namespace qm::builder
