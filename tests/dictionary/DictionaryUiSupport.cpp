/*
 * Builds a small dictionary in code, has the builder turn it into the three files, writes them to
 * the temporary folder and opens the engine over them. The files must be in place before the
 * engine is opened. While a folder application lives it is the registered application services
 * object, so code that asks for the services reaches this folder, engine and frame.
 */
#include "DictionaryUiSupport.h"

#include "builder/DictionaryWriter.h"
#include "dictionary/DictionaryFormat.h"

namespace dicttest {

bool MessageRecorder::event(QEvent* event)
{
    // Other events must still reach QWidget, or showing, painting and closing the frame would stop
    // working.
    if (event->type() != qm::MessageEvent::eventType())
        return QWidget::event(event);
    const auto& message = static_cast<qm::MessageEvent&>(*event);
    messages.emplace_back(message.id(), message.lParam());
    return true;
}

namespace {

std::vector<qm::builder::DictionaryEntry> testEntries()
{
    using qm::builder::entryText;
    std::vector<qm::builder::DictionaryEntry> entries;
    const auto add = [&](const std::string& word, std::vector<std::string> lines) {
        std::string key;
        for (const char c : word)
            key += char(std::toupper(static_cast<unsigned char>(c)));
        // The key is upper case while the text keeps its spelling: "apple" is filed under "APPLE".
        entries.push_back({key, entryText(word, " (" + word + "), n.", lines)});
    };
    add("a", {"   1. The first letter of the alphabet."});
    add("apple", {"   1. A round fruit with firm white flesh and a green or red skin."});
    add("glass", {"   1. A hard, brittle substance, usually transparent, made by fusing sand with "
                  "soda and lime.",
                  "   2. A drinking vessel made of \xB6glass\xB4."});
    // Three-digit numbers keep the keys in text order as well as number order, between "GLASS" and
    // "ZEBRA".
    for (int i = 100; i < 160; ++i) {
        const std::string word = "word" + std::to_string(i);
        std::vector<std::string> lines;
        // One to three meanings by turns: word100 gets 2, word101 gets 3, word102 gets 1.
        for (int n = 0; n < i % 3 + 1; ++n)
            lines.push_back("   " + std::to_string(n + 1) + ". Meaning number " +
                            std::to_string(n + 1) + " of " + word + ".");
        add(word, lines);
    }
    add("zebra", {"   1. An African wild horse with black and white stripes."});
    return entries;
}

} // namespace

FolderApp::FolderApp()
    : frame(std::make_unique<MessageRecorder>())
{
    qm::setAppServices(this);
}

FolderApp::~FolderApp()
{
    // Unregistered first, so that nobody finds the services while the engine closes. The engine is
    // null if OpenEngine was never called.
    qm::setAppServices(nullptr);
    if (engine)
        engine->CloseIndex();
}

void FolderApp::OpenEngine()
{
    engine = std::make_unique<CDictionarySearchEngine>(folder.services());
}

QString FolderApp::FolderPath()
{
    return folder.LocateDataPath(DATADIR_DICTIONARY, 1, false).value_or(QString());
}

bool FolderApp::LocateDataPath(QString& path, int type, int disc, bool prompt)
{
    const auto found = folder.LocateDataPath(DataDirType(type), disc, prompt);
    // When nothing is found, the caller's path keeps its old value.
    if (found)
        path = *found;
    return found.has_value();
}

DictionaryApp::DictionaryApp()
{
    const auto files = qm::builder::buildDictionaryFiles(testEntries());
    folder.write(qm::dict::kDefinitionsName, QByteArray::fromStdString(files.definitions));
    folder.write(qm::dict::kBlockIndexName, QByteArray::fromStdString(files.blockIndex));
    folder.write(qm::dict::kMasterIndexName, QByteArray::fromStdString(files.masterIndex));
    OpenEngine();
}

} // namespace dicttest
