#pragma once

// The program's resources and the resource bundle of the screen class.
//
// Resources are Qt binary resource bundles (rcc --binary), registered at run time as data:
// "qm_app.rcc" holds the program's own resources (palettes and the bitmaps with ids below
// 7000), "qm_res0.rcc", "qm_res1.rcc" and "qm_res2.rcc" the bitmaps from id 7000 on, drawn for
// screen classes 0, 1 and 2. Both lie beside the program. Inside a bundle a resource is found
// by kind and numeric id: "bitmap/7220.png", "palette/130.pal", "sound/<id>.wav",
// "cursor/<id>.png", "icon/<id>.png".
//
// A missing (or empty) screen-class bundle is copied beside the program from the "Resource"
// folder, as happens after the reader changed the screen resolution.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace qm {

enum class ResourceKind { Bitmap, Palette, Sound, Cursor, Icon };

class ResourceLibrary {
public:
    static const QString kProgramBundle; // "qm_app.rcc"
    /// "qm_res0.rcc" … "qm_res2.rcc".
    static QString bundleName(int screenClass);
    /// Bitmaps with ids from here on come from the screen-class bundle.
    static constexpr int kFirstLibraryBitmap = 7000;

    ResourceLibrary() = default;
    ~ResourceLibrary();
    ResourceLibrary(const ResourceLibrary&) = delete;
    ResourceLibrary& operator=(const ResourceLibrary&) = delete;

    /// Registers the program's own bundle from `programDir`; false when it is missing or not a
    /// resource bundle.
    bool loadProgramResources(const QString& programDir);

    struct LoadHooks {
        /// The folder that holds the bundles to copy (data type 7 of disc 1, prompting, with the
        /// Options dialog on failure); empty when the reader gave up.
        std::function<std::optional<QString>()> locateResourceFolder;
        /// Copies `source` over `destination`, telling the reader; true when copied. Empty:
        /// copyBundle() with failures sent to reportError.
        std::function<bool(const QString& source, const QString& destination)> copy;
        /// Shows a message box with `text`.
        std::function<void(const QString& text)> reportError;
    };

    /// Loads the bundle of `screenClass` from `programDir`, copying it there first when it is
    /// missing. False (after telling the reader when something failed) when no bundle is loaded.
    bool loadScreenBundle(int screenClass, const QString& programDir, const LoadHooks& hooks);
    bool screenBundleLoaded() const { return !screenBundle_.isEmpty(); }

    /// The resource path of `kind`/`id`, or empty. Bitmaps below 7000 come from the program
    /// and the others from the screen-class bundle; other kinds are looked for in the program
    /// first, then in the bundle.
    QString find(ResourceKind kind, int id) const;
    QByteArray data(ResourceKind kind, int id) const;
    QImage bitmap(int id) const;
    QImage icon(int id) const;

    /// The message shown when a bundle is present but cannot be loaded.
    static QString unableToLoadMessage(const QString& path);

private:
    QImage picture(ResourceKind kind, int id) const;

    QString programBundle_;
    QString screenBundle_;
};

/// Copies `source` over `destination` through a temporary file, so a failed copy never leaves a
/// partial bundle behind. Returns an error text, empty on success.
QString copyBundle(const QString& source, const QString& destination);

} // namespace qm
