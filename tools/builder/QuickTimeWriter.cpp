/*
 * Builds a whole QuickTime file in memory from a clip's frames and sound. writeQuickTime checks
 * the clip, then appends pixels and samples chunk by chunk to one media buffer, noting each
 * chunk's file offset in a TrackLayout per track. Those layouts then feed the functions that write
 * the index boxes. The media goes ahead of the index, so the offsets are final before the index
 * exists. Boxes nest by copying bytes, so the tree is built from the innermost box outwards.
 */
#include "builder/QuickTimeWriter.h"

#include <QtEndian>
#include <algorithm>
#include <stdexcept>

namespace qm::builder {
namespace {

// Movie time runs in units of 1/600 second. At 10 frames a second a frame lasts exactly 60 units.
constexpr quint32 kMovieTimeScale = 600;
// Sound is stored in chunks of a tenth of a second when there is no picture to follow.
constexpr int kSoundChunksPerSecond = 10;

// A box ("atom") being written: its type, then its contents; `bytes` adds the size in front.
class Box {
public:
    // The array type makes the compiler accept only four-character literals; the terminating null
    // is not stored.
    explicit Box(const char (&type)[5]) { data_.append(type, 4); }

    Box& u8(quint8 v)
    {
        data_.append(char(v));
        return *this;
    }
    // Numbers go out big-endian, whatever the byte order of the machine that builds.
    Box& u16(quint16 v)
    {
        char b[2];
        qToBigEndian(v, b);
        data_.append(b, 2);
        return *this;
    }
    Box& u32(quint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        data_.append(b, 4);
        return *this;
    }
    Box& zeros(int n)
    {
        data_.append(n, '\0');
        return *this;
    }
    Box& fourcc(const char (&code)[5])
    {
        data_.append(code, 4);
        return *this;
    }
    Box& raw(const QByteArray& bytes)
    {
        data_.append(bytes);
        return *this;
    }
    // Copies the box as it stands now. Whatever is added to it later does not reach the parent, so
    // finish a box before nesting it.
    Box& child(const Box& box) { return raw(box.bytes()); }
    /// The unit matrix of the movie and track headers.
    Box& matrix()
    {
        // 0x10000 is 1.0 in 16.16 fixed point; the last element is 2.30 fixed point, where 1.0 is
        // 0x40000000.
        for (quint32 v : {0x10000u, 0u, 0u, 0u, 0x10000u, 0u, 0u, 0u, 0x40000000u})
            u32(v);
        return *this;
    }

    QByteArray bytes() const
    {
        // The size counts its own four bytes, and data_ already includes the type: a box without
        // contents reports 8.
        QByteArray out(4, '\0');
        qToBigEndian(quint32(data_.size() + 4), out.data());
        return out + data_;
    }

private:
    QByteArray data_;
};

// One track's samples as the index boxes describe them.
struct TrackLayout {
    bool video = false;
    // Media units per second: 600 for pictures, the sample rate for sound.
    quint32 timeScale = 0;
    quint32 sampleCount = 0;
    quint32 sampleDelta = 0; ///< media time per sample
    quint32 sampleSize = 0;  ///< bytes per sample (sound: 1, by the container's convention)
    // Offsets count from the start of the file, not of the media. This list and samplesPerChunk
    // grow together, one entry per chunk.
    std::vector<quint32> chunkOffsets;
    std::vector<quint32> samplesPerChunk;
    int width = 0, height = 0;
    int sampleRate = 0;

    quint32 mediaDuration() const { return sampleCount * sampleDelta; }
    quint32 movieDuration() const
    {
        // Needs a timeScale above 0. The product is widened because ten minutes at 22050 Hz are
        // 13,230,000 samples, and times 600 that no longer fits 32 bits; the result is 360,000
        // units.
        return quint32(quint64(mediaDuration()) * kMovieTimeScale / timeScale);
    }
};

Box sampleDescription(const TrackLayout& t)
{
    Box stsd("stsd");
    stsd.u32(0).u32(1);
    if (t.video) {
        Box entry("raw ");
        entry.zeros(6).u16(1);                    // reserved, data reference 1
        entry.u16(0).u16(0).u32(0).u32(0).u32(0); // version, revision, vendor, qualities
        entry.u16(quint16(t.width)).u16(quint16(t.height));
        entry.u32(0x00480000).u32(0x00480000); // 72 dpi
        entry.u32(0).u16(1);                   // data size, frames per sample
        entry.zeros(32);                       // compressor name: empty
        entry.u16(32).u16(0xFFFF);             // depth, no colour table
        stsd.child(entry);
    } else {
        Box entry("sowt");
        entry.zeros(6).u16(1);
        entry.u16(0).u16(0).u32(0); // version 0, revision, vendor
        entry.u16(1).u16(16);       // mono, 16 bits
        entry.u16(0).u16(0);        // compression id, packet size
        // The rate is 16.16 fixed point, so 22050 is written as 0x56220000.
        entry.u32(quint32(t.sampleRate) << 16);
        stsd.child(entry);
    }
    return stsd;
}

Box sampleTable(const TrackLayout& t)
{
    Box stts("stts");
    // One entry covers the track, since all its samples last equally long.
    stts.u32(0).u32(1).u32(t.sampleCount).u32(t.sampleDelta);

    // Runs of chunks with the same number of samples.
    Box stsc("stsc");
    // Pairs of first chunk, counted from 1, and samples per chunk. Chunks of 2205, 2205 and 590
    // samples give (1, 2205) and (3, 590).
    std::vector<std::pair<quint32, quint32>> runs;
    for (std::size_t i = 0; i < t.samplesPerChunk.size(); ++i) {
        if (runs.empty() || runs.back().second != t.samplesPerChunk[i])
            runs.emplace_back(quint32(i + 1), t.samplesPerChunk[i]);
    }
    stsc.u32(0).u32(quint32(runs.size()));
    for (const auto& [firstChunk, samples] : runs)
        stsc.u32(firstChunk).u32(samples).u32(1);

    Box stsz("stsz");
    // A size other than 0 applies to every sample, so no table of single sizes follows.
    stsz.u32(0).u32(t.sampleSize).u32(t.sampleCount);

    Box stco("stco");
    stco.u32(0).u32(quint32(t.chunkOffsets.size()));
    for (quint32 offset : t.chunkOffsets)
        stco.u32(offset);

    Box stbl("stbl");
    stbl.child(sampleDescription(t)).child(stts).child(stsc).child(stsz).child(stco);
    return stbl;
}

// Serves both the media handler ("mhlr") and the data handler ("dhlr"). The last byte is the
// length of an empty name.
Box handler(const char (&componentType)[5], const char (&subType)[5])
{
    Box hdlr("hdlr");
    hdlr.u32(0).fourcc(componentType).fourcc(subType).u32(0).u32(0).u32(0).u8(0);
    return hdlr;
}

Box track(const TrackLayout& t, quint32 trackId)
{
    Box tkhd("tkhd");
    // Flags 0xF mark the track as enabled and used in movie, preview and poster. The creation and
    // modification times stay 0, which keeps the output dependent on the clip alone. The duration
    // is in movie units, whereas mdhd below takes media units.
    tkhd.u32(0x0000000F).u32(0).u32(0).u32(trackId).u32(0).u32(t.movieDuration());
    // Volume is 8.8 fixed point: 0x0100 is full volume, and a picture track has none.
    tkhd.zeros(8).u16(0).u16(0).u16(t.video ? 0 : 0x0100).u16(0).matrix();
    tkhd.u32(quint32(t.width) << 16).u32(quint32(t.height) << 16);

    Box mdhd("mdhd");
    mdhd.u32(0).u32(0).u32(0).u32(t.timeScale).u32(t.mediaDuration()).u16(0).u16(0);

    // The media header has to agree with the "vide" or "soun" handler chosen below.
    Box mediaHeader = t.video ? Box("vmhd") : Box("smhd");
    if (t.video)
        mediaHeader.u32(1).u16(0x40).u16(0).u16(0).u16(0); // copy mode
    else
        mediaHeader.u32(0).u16(0).u16(0);

    Box dref("dref");
    dref.u32(0).u32(1).child(Box("alis").u32(1)); // the data are in this file

    Box minf("minf");
    minf.child(mediaHeader)
        .child(handler("dhlr", "alis"))
        .child(Box("dinf").child(dref))
        .child(sampleTable(t));

    Box mdia("mdia");
    mdia.child(mdhd).child(handler("mhlr", t.video ? "vide" : "soun")).child(minf);

    Box trak("trak");
    trak.child(tkhd).child(mdia);
    return trak;
}

QByteArray frameBytes(const QImage& frame)
{
    // Alpha, red, green, blue: the byte order of a 32-bit QuickTime picture.
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    // Rows are packed without padding, so the size equals the track's sampleSize; `at` therefore
    // runs on from row to row.
    QByteArray out(qsizetype(rgb.width()) * rgb.height() * 4, '\0');
    char* at = out.data();
    for (int y = 0; y < rgb.height(); ++y) {
        // Each row is fetched anew because a QImage may pad its scan lines. A pixel of red 0x11,
        // green 0x22, blue 0x33 becomes the bytes FF 11 22 33, opaque throughout.
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, at += 4)
            qToBigEndian(quint32(line[x] | 0xFF000000u), at);
    }
    return out;
}

// The caller keeps `from + count` within the samples. Little-endian order is what "sowt"
// announces.
QByteArray soundBytes(const QVector<qint16>& samples, qsizetype from, qsizetype count)
{
    QByteArray out(count * 2, '\0');
    for (qsizetype i = 0; i < count; ++i)
        qToLittleEndian(samples[from + i], out.data() + 2 * i);
    return out;
}

} // namespace

QByteArray writeQuickTime(const QuickTimeClip& clip)
{
    const bool hasVideo = !clip.frames.empty();
    const bool hasSound = !clip.samples.isEmpty();
    if (!hasVideo && !hasSound)
        throw std::invalid_argument("a movie needs frames or sound");
    // A rate that divides 600 gives every frame a whole number of units; 7, for example, is
    // refused.
    if (hasVideo && (clip.framesPerSecond <= 0 || kMovieTimeScale % clip.framesPerSecond != 0))
        throw std::invalid_argument("the frame rate must divide 600");
    if (hasSound && clip.sampleRate <= 0)
        throw std::invalid_argument("the sample rate must be above 0");

    TrackLayout video;
    video.video = true;
    if (hasVideo) {
        const QSize size = clip.frames.front().size();
        if (size.isEmpty())
            throw std::invalid_argument("a frame is empty");
        for (const QImage& frame : clip.frames) {
            if (frame.size() != size)
                throw std::invalid_argument("the frames differ in size");
        }
        video.width = size.width();
        video.height = size.height();
        video.timeScale = kMovieTimeScale;
        video.sampleDelta = kMovieTimeScale / quint32(clip.framesPerSecond);
        video.sampleSize = quint32(size.width() * size.height() * 4);
    }
    TrackLayout sound;
    sound.timeScale = quint32(clip.sampleRate);
    sound.sampleDelta = 1;
    sound.sampleSize = 1;
    sound.sampleRate = clip.sampleRate;

    // Chunk i holds frame i and the sound that plays with it, so a player reads the file in
    // order.
    const int perChunk =
        hasVideo ? clip.sampleRate / clip.framesPerSecond : clip.sampleRate / kSoundChunksPerSecond;
    // Rounds up so that a remainder gets its own chunk: at 22050 Hz and 10 frames a second, 5000
    // samples make chunks of 2205, 2205 and 590.
    const qsizetype soundChunks =
        hasSound ? (clip.samples.size() + perChunk - 1) / std::max(perChunk, 1) : 0;
    // The longer track sets the count; once the other runs out, the remaining chunks hold one kind
    // only.
    const qsizetype chunks = std::max<qsizetype>(qsizetype(clip.frames.size()), soundChunks);

    QByteArray ftyp = Box("ftyp").fourcc("qt  ").u32(0x00000200).fourcc("qt  ").bytes();
    QByteArray media;
    // The 8 bytes are the size and type of mdat. With the 20-byte ftyp, the media starts at offset
    // 28.
    const quint32 mediaStart = quint32(ftyp.size() + 8);
    for (qsizetype i = 0; i < chunks; ++i) {
        if (i < qsizetype(clip.frames.size())) {
            // The offset is taken before the frame is appended, so it points at the frame's first
            // byte.
            video.chunkOffsets.push_back(mediaStart + quint32(media.size()));
            video.samplesPerChunk.push_back(1);
            media += frameBytes(clip.frames[std::size_t(i)]);
        }
        if (i < soundChunks) {
            const qsizetype from = i * perChunk;
            const qsizetype count = std::min<qsizetype>(perChunk, clip.samples.size() - from);
            sound.chunkOffsets.push_back(mediaStart + quint32(media.size()));
            sound.samplesPerChunk.push_back(quint32(count));
            media += soundBytes(clip.samples, from, count);
        }
    }
    // The counts must be set before any duration is computed or track() is called.
    video.sampleCount = quint32(clip.frames.size());
    sound.sampleCount = quint32(clip.samples.size());

    // The movie lasts as long as its longer track. A missing track is not asked, since without
    // frames the video time scale is 0.
    const quint32 duration =
        std::max(hasVideo ? video.movieDuration() : 0u, hasSound ? sound.movieDuration() : 0u);
    Box mvhd("mvhd");
    mvhd.u32(0).u32(0).u32(0).u32(kMovieTimeScale).u32(duration);
    mvhd.u32(0x00010000).u16(0x0100).zeros(10).matrix();
    mvhd.zeros(24); // preview, poster, selection and current times
    // Track ids start at 1, and sound takes 2 only beside a picture track; with both, the next
    // free id is 3.
    mvhd.u32(1 + quint32(hasVideo) + quint32(hasSound)); // next track id
    Box moov("moov");
    moov.child(mvhd);
    if (hasVideo)
        moov.child(track(video, 1));
    if (hasSound)
        moov.child(track(sound, hasVideo ? 2 : 1));

    Box mdat("mdat");
    mdat.raw(media);
    // mediaStart relies on this order: anything put between ftyp and mdat would shift every chunk
    // offset.
    return ftyp + mdat.bytes() + moov.bytes();
}

} // namespace qm::builder
