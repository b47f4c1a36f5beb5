/*
 * Loads picture files into GL textures and caches them under the hash of the file name. Decoding
 * reads the file, merges a separate alpha picture, converts to 16 bits where asked and scales down
 * for the resolution; it may run on worker threads, while uploads stay on the calling thread,
 * which must own the GL context. LoadTexture tries the cache, then the files begun by DecodeAhead,
 * then loads the file itself, and LoadTextures decodes a batch in parallel. A texture's recorded
 * size does not shrink with the resolution, so layouts stay the same.
 */
#include "core/texture/CTextureManager.h"

#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/image/CImage.h"
#include "core/image/CImageLoader.h"
#include "core/strings/qvString.h"
#include "core/texture/CTexture.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// These endings pair a colour picture with its alpha picture: x_rgb.jpg goes with x_a.png, and
// x_rgb_hd.jpg with x_a_hd.png.
const char* const CTextureManager::RGB_POSTFIX = "_rgb.";
const char* const CTextureManager::RGB_POSTFIX_HD = "_rgb_hd.";
const char* const CTextureManager::ALPHA_POSTFIX = "_a.";
const char* const CTextureManager::ALPHA_POSTFIX_HD = "_a_hd.";
const char* const CTextureManager::ALPHA_FILETYPE = "png";

namespace
{
const int PROPERTIES_SIZE = 20;
const int ALPHA_PATH_SIZE = 512;
const unsigned int PLACEHOLDER_SIZE = 256;

// Both sides are widened before the product, so a large picture does not overflow an int.
size_t PixelCount(const CImage& image) { return static_cast<size_t>(image.width) * static_cast<size_t>(image.height); }

void Store16(unsigned char* to, uint16_t value)
{
    // 16-bit pixels are read by the GL in the platform's byte order.
    qvMemCpy(to, &value, sizeof(value));
}

uint16_t Load16(const unsigned char* from)
{
    // Copied as bytes, because the buffer is an array of chars and need not be aligned for 16-bit
    // reads.
    uint16_t value = 0;
    qvMemCpy(&value, from, sizeof(value));
    return value;
}

// The scaled image: standard definition, same format, pixels only when the source has them.
CImage StartResize(const CImage& image, int factor, int bytesPerPixel)
{
    CImage result;
    result.format = image.format;
    result.standardDefinition = 1;
    // Leaves an image of no pixels, which also keeps the divisions below from dividing by 0.
    if (factor < 1)
        return result;
    // The remainder is dropped: a width of 101 at factor 2 gives 50, and the last column is not
    // used.
    result.width = static_cast<int>(static_cast<unsigned int>(image.width) / static_cast<unsigned int>(factor));
    result.height = static_cast<int>(static_cast<unsigned int>(image.height) / static_cast<unsigned int>(factor));
    // The caller owns these pixels and has to call Free on the image.
    if (image.pixels != nullptr && result.width > 0 && result.height > 0)
        result.pixels = new unsigned char[PixelCount(result) * static_cast<size_t>(bytesPerPixel)];
    return result;
}

// Averages fields of 16-bit pixels; each field is (shift, mask) in the packed value.
template <int FIELDS>
CImage Resize16(const CImage& image, int factor, const int (&shifts)[FIELDS], const unsigned int (&masks)[FIELDS])
{
    CImage result = StartResize(image, factor, 2);
    if (result.pixels == nullptr)
        return result;
    const unsigned int area = static_cast<unsigned int>(factor * factor);
    for (int y = 0; y < result.height; ++y)
    {
        for (int x = 0; x < result.width; ++x)
        {
            // Each field is unpacked and summed on its own, since adding packed values would carry
            // from one colour into the next.
            unsigned int sums[FIELDS] = {};
            for (int by = 0; by < factor; ++by)
            {
                const unsigned char* row = image.pixels + (static_cast<size_t>(y * factor + by) * image.width) * 2;
                for (int bx = 0; bx < factor; ++bx)
                {
                    const uint16_t value = Load16(row + static_cast<size_t>(x * factor + bx) * 2);
                    for (int f = 0; f < FIELDS; ++f)
                        sums[f] += (value >> shifts[f]) & masks[f];
                }
            }
            unsigned int packed = 0;
            // The average is rounded down: reds of 31, 31, 0 and 0 give 62 / 4 = 15. An average
            // cannot exceed its field's mask, so it stays inside its own bits.
            for (int f = 0; f < FIELDS; ++f)
                packed |= (sums[f] / area) << shifts[f];
            Store16(result.pixels + (static_cast<size_t>(y) * result.width + x) * 2, static_cast<uint16_t>(packed));
        }
    }
    return result;
}

// The formats that have a resize function. Others, RGB888 among them, are uploaded at their full
// size whatever the resolution is.
bool IsScalable(int format)
{
    return format == CImage::FORMAT_RGBA8888 || format == CImage::FORMAT_RGB565 || format == CImage::FORMAT_RGBA4444;
}
} // namespace

CTextureManager::CTextureManager(COglContext* context, ETextureResolution resolution, bool convertAllToRgb565)
    : context(context)
    , properties(PROPERTIES_SIZE, true)
    , resolution(resolution)
    , convertAllToRgb565(convertAllToRgb565)
{
}

// Goes from the end, so each removal leaves the remaining indexes as they were.
CTextureManager::~CTextureManager()
{
    for (int i = textures.GetSize() - 1; i >= 0; --i)
        RemoveTextureFromCache(i);
}

// Gives the flags for a file, either from its registered properties or, if it has none, the
// defaults at the end.
void CTextureManager::GetLoadFlags(const CStringId& nameId, bool& mipmaps, bool& convertToRgb565,
                                   bool& convertToRgba4444, bool& allowDownscale, int& groupId) const
{
    const CTextureProperties* fileProperties = GetTextureProperties(nameId);
    if (fileProperties != nullptr)
    {
        mipmaps = fileProperties->Has(CTextureProperties::FLAG_GENERATE_MIPMAPS);
        // The manager's setting applies to every file; a file's properties can add the conversion
        // but not cancel it.
        convertToRgb565 = fileProperties->Has(CTextureProperties::FLAG_CONVERT_TO_RGB565) || convertAllToRgb565;
        convertToRgba4444 = fileProperties->Has(CTextureProperties::FLAG_CONVERT_TO_RGBA4444);
        allowDownscale = fileProperties->Has(CTextureProperties::FLAG_ALLOW_AUTO_DOWNSCALE);
        groupId = fileProperties->groupId;
        return;
    }
    mipmaps = false;
    convertToRgb565 = convertAllToRgb565;
    convertToRgba4444 = false;
    // A file without properties may be scaled down; one with properties has to carry the flag for
    // it.
    allowDownscale = true;
    groupId = 0;
}

// One file: its load flags, read on the GL thread, and the picture a worker made of it, scaled as
// it will be uploaded.
struct CTextureManager::SDecodeJob
{
    CString name;
    CStringId id;
    bool mipmaps = false;
    bool convertToRgb565 = false;
    bool convertToRgba4444 = false;
    bool allowDownscale = true;
    int groupId = 0;
    // True if the file existed and was not cached when the job was made. LoadTextures and
    // DecodeAhead decode only such jobs.
    bool readable = false;
    // Kept in the job because image points at the loader's picture, which has to last until the
    // upload.
    std::unique_ptr<CImageLoader> loader;
    CImage* image = nullptr;
    // Has its own pixels only when factor is not 1, and whoever holds the job then has to free
    // them.
    CImage scaled;
    int factor = 1;
};

// Files decoded ahead of their upload. A job is waiting (no one has begun it), decoding, or
// decoded; the GL thread takes it out when the texture is asked for.
struct CTextureManager::SAheadJobs
{
    enum EState
    {
        STATE_WAITING,
        STATE_DECODING,
        STATE_DECODED,
    };

    struct SEntry
    {
        SDecodeJob job;
        EState state = STATE_WAITING;
    };

    // Guards the entries, their states, next and running. The job of an entry being decoded
    // belongs to the thread that decodes it, which works on it without the lock.
    std::mutex mutex;
    std::condition_variable decoded;
    // Entries keep their address while workers run; taken ones are null.
    std::vector<std::unique_ptr<SEntry>> entries;
    // The first entry that no worker has looked at yet. It only moves forward, and entries are
    // never erased, so it stays right when files are added.
    size_t next = 0;
    // Workers that have not left their loop. Threads that have left it stay in workers until they
    // are joined, so the two counts can differ.
    int running = 0;
    std::vector<std::thread> workers;

    ~SAheadJobs()
    {
        // The files no worker has begun are left: the manager is going, and a run that ends
        // while loading waits only for those being decoded.
        {
            std::lock_guard<std::mutex> lock(mutex);
            // With no entries left to take, each worker ends after the file it is on.
            next = entries.size();
        }
        // Joined after the lock is released, because a worker needs the mutex to record its result
        // and finish.
        for (std::thread& worker : workers)
            worker.join();
        for (std::unique_ptr<SEntry>& entry : entries)
        {
            // Scaled copies that nobody took have no other owner left.
            if (entry && entry->job.factor != 1)
                entry->job.scaled.Free();
        }
    }
};

bool CTextureManager::IsCached(const CStringId& id) const
{
    for (const STextureFile* entry : textures)
    {
        if (entry->nameId == id)
            return true;
    }
    return false;
}

CTextureManager::SDecodeJob CTextureManager::MakeDecodeJob(const CString& name) const
{
    SDecodeJob job;
    job.name = name;
    job.id = CStringId::FromValue(CStringId::CalculateFNV(name.Get()));
    // Read here on the calling thread, so that Decode on a worker does not touch the properties
    // while they may be changed.
    GetLoadFlags(job.id, job.mipmaps, job.convertToRgb565, job.convertToRgba4444, job.allowDownscale, job.groupId);
    // A missing file takes the one-by-one way, which logs it and puts the placeholder in.
    std::error_code error;
    // This overload reports trouble through error and returns false instead of throwing.
    job.readable = !IsCached(job.id) && std::filesystem::is_regular_file(name.Get(), error);
    return job;
}

// Reads nothing of the manager but the resolution, so workers may run it.
void CTextureManager::Decode(SDecodeJob& job) const
{
    job.loader = std::make_unique<CImageLoader>(job.name.Get());
    CImage* image = job.loader->GetImage();
    // job.image stays null, which tells Upload to load the file the plain way and so end at the
    // placeholder if it fails again.
    if (image == nullptr || image->pixels == nullptr)
        return;
    LoadAndMergeAlpha(job.name.Get(), ALPHA_FILETYPE, image);
    // A picture with alpha does not become RGB565, which has no room for it. If both conversions
    // are asked for, it becomes RGBA4444 instead.
    if (job.convertToRgb565 && image->format != CImage::FORMAT_RGBA8888)
        ConvertToRgb565(*image);
    else if (job.convertToRgba4444)
        ConvertToRgba4444(*image);
    job.image = image;
    const int factor = GetScaleFactor(*image);
    // The same conditions as in SetTextureImageData, so a file looks the same whether it was
    // decoded ahead or loaded directly. Scaling here leaves only the upload to the GL thread.
    if (factor != 1 && job.allowDownscale && IsScalable(image->format) && image->width >= factor &&
        image->height >= factor)
    {
        job.factor = factor;
        job.scaled = image->format == CImage::FORMAT_RGBA8888 ? ResizeImage(*image, factor)
                     : image->format == CImage::FORMAT_RGB565 ? ResizeImage565(*image, factor)
                                                              : ResizeImage4444(*image, factor);
    }
}

// Makes the texture of a job, puts it in the cache and returns it. It does not look for an
// existing entry, so callers check the cache first.
SP<CTexture> CTextureManager::Upload(SDecodeJob& job)
{
    SP<CTexture> texture(new CTexture(context, 1, 1));
    const CTextureProperties* fileProperties = GetTextureProperties(job.id);
    texture->SetOpaque(fileProperties != nullptr && fileProperties->Has(CTextureProperties::FLAG_OPAQUE));
    // No picture means that decoding failed or was never tried, as for a missing file. LoadTexture
    // then sets the size itself, which is why the halving below is skipped.
    if (job.image == nullptr)
        LoadTexture(*texture, job.name.Get(), job.mipmaps, job.convertToRgb565, job.convertToRgba4444,
                    job.allowDownscale);
    else if (job.factor != 1)
    {
        context->SetTextureImageData(texture->GetResource(), job.scaled, job.mipmaps);
        // The size is recorded in unscaled pixels, less the dropped remainder: a width of 101 at
        // factor 2 uploads 50 and records 100.
        texture->SetSize(static_cast<unsigned int>(job.factor * job.scaled.width),
                         static_cast<unsigned int>(job.factor * job.scaled.height));
    }
    else
    {
        context->SetTextureImageData(texture->GetResource(), *job.image, job.mipmaps);
        texture->SetSize(static_cast<unsigned int>(job.image->width), static_cast<unsigned int>(job.image->height));
    }
    // A high-definition picture records half its size, so 200 pixels count as 100, like a standard
    // picture of the same thing.
    if (job.image != nullptr && job.image->standardDefinition == 0)
        texture->SetSize(texture->GetWidth() >> 1, texture->GetHeight() >> 1);
    textures.PushBack(new STextureFile{job.id, job.name, texture, true, job.groupId});
    // The factor goes back to 1 after the copy is freed, so that LoadTextures does not free it a
    // second time.
    if (job.factor != 1)
        job.scaled.Free();
    job.factor = 1;
    return texture;
}

// Queues files for background decoding and returns without waiting for them. LoadTexture and
// LoadTextures pick the results up later.
void CTextureManager::DecodeAhead(const CVector<CString>& names)
{
    if (!ahead)
        ahead = std::make_unique<SAheadJobs>();
    SAheadJobs& jobs = *ahead;
    std::unique_lock<std::mutex> lock(jobs.mutex);
    size_t added = 0;
    for (const CString& name : names)
    {
        SDecodeJob job = MakeDecodeJob(name);
        // A name given twice, or queued before and not taken yet, is decoded once. Missing and
        // cached files are passed over too.
        bool started = false;
        for (const std::unique_ptr<SAheadJobs::SEntry>& entry : jobs.entries)
            started = started || (entry && entry->job.id == job.id);
        if (!job.readable || started)
            continue;
        jobs.entries.push_back(std::make_unique<SAheadJobs::SEntry>());
        jobs.entries.back()->job = std::move(job);
        ++added;
    }
    // Workers that ran out of files have ended; they are collected before new ones start.
    if (jobs.running == 0)
    {
        // Joined with the mutex held, which cannot deadlock: a worker lowers running as its last
        // step under the lock, so at 0 none of them needs it any more.
        for (std::thread& worker : jobs.workers)
            worker.join();
        jobs.workers.clear();
    }
    const unsigned int cores = std::max(1u, std::thread::hardware_concurrency());
    // At most four workers, and no more than there are files left to look at: on eight cores, 3
    // files get 3 workers and 10 files get 4.
    const size_t wanted = std::min<size_t>(std::min(cores, 4u), jobs.entries.size() - jobs.next);
    const auto work = [this, &jobs]()
    {
        std::unique_lock<std::mutex> workerLock(jobs.mutex);
        while (jobs.next < jobs.entries.size())
        {
            SAheadJobs::SEntry* entry = jobs.entries[jobs.next++].get();
            // The GL thread may have taken the entry, which leaves it null, or may be decoding it
            // itself.
            if (entry == nullptr || entry->state != SAheadJobs::STATE_WAITING)
                continue;
            entry->state = SAheadJobs::STATE_DECODING;
            // Decoding runs without the lock; otherwise the workers would take turns and the GL
            // thread would wait for whole files.
            workerLock.unlock();
            Decode(entry->job);
            workerLock.lock();
            entry->state = SAheadJobs::STATE_DECODED;
            jobs.decoded.notify_all();
        }
        // Still under the lock, so DecodeAhead sees either a worker that will look for more files
        // or one that is gone.
        --jobs.running;
    };
    // Tops the workers up instead of starting a full set: with two running and three wanted, one
    // is added. Each is counted before its thread starts.
    for (size_t i = static_cast<size_t>(jobs.running); added > 0 && i < wanted; ++i)
    {
        ++jobs.running;
        jobs.workers.emplace_back(work);
    }
}

// Moves the finished job of a file to the caller, waiting if a worker is on it. False means that
// the file was not queued, and the job is then unchanged.
bool CTextureManager::TakeDecodedAhead(const CStringId& id, SDecodeJob& job)
{
    if (!ahead)
        return false;
    SAheadJobs& jobs = *ahead;
    std::unique_lock<std::mutex> lock(jobs.mutex);
    for (size_t i = 0; i < jobs.entries.size(); ++i)
    {
        SAheadJobs::SEntry* entry = jobs.entries[i].get();
        if (entry == nullptr || entry->job.id != id)
            continue;
        if (entry->state == SAheadJobs::STATE_WAITING)
        {
            // Wanted before any worker got to it: decoded here rather than waited for.
            entry->state = SAheadJobs::STATE_DECODING;
            // The entry stays in place while the lock is open: workers skip it because of its
            // state, and a growing vector moves the pointers, not the entries.
            lock.unlock();
            Decode(entry->job);
            lock.lock();
        }
        else
        {
            // The wait releases the mutex, which the worker needs to mark the file as decoded, and
            // checks the state again after each wake-up, since other files notify too.
            jobs.decoded.wait(lock, [entry]() { return entry->state == SAheadJobs::STATE_DECODED; });
        }
        job = std::move(entry->job);
        // The slot stays as a null instead of being erased, so that next and the other indexes
        // keep their meaning. The scaled pixels are now the caller's to free.
        jobs.entries[i].reset();
        return true;
    }
    return false;
}

// Returns the shared texture of a file, loading it the first time. A null name is treated as an
// empty one.
SP<CTexture> CTextureManager::LoadTexture(const char* name)
{
    if (name == nullptr)
        name = "";
    const CStringId id = CStringId::FromValue(CStringId::CalculateFNV(name));
    for (STextureFile* entry : textures)
    {
        if (entry->nameId == id)
            return entry->texture;
    }
    SDecodeJob job;
    // Waits for a worker if the file is being decoded, which costs less than starting it over.
    if (TakeDecodedAhead(id, job))
        return Upload(job);

    bool mipmaps = false;
    bool convertToRgb565 = false;
    bool convertToRgba4444 = false;
    bool allowDownscale = true;
    int groupId = 0;
    GetLoadFlags(id, mipmaps, convertToRgb565, convertToRgba4444, allowDownscale, groupId);

    SP<CTexture> texture(new CTexture(context, 1, 1));
    const CTextureProperties* fileProperties = GetTextureProperties(id);
    texture->SetOpaque(fileProperties != nullptr && fileProperties->Has(CTextureProperties::FLAG_OPAQUE));
    LoadTexture(*texture, name, mipmaps, convertToRgb565, convertToRgba4444, allowDownscale);
    // Cached even when the placeholder was used, so a broken file is not read again at each
    // request.
    textures.PushBack(new STextureFile{id, CString(name), texture, true, groupId});
    return texture;
}

// Loads a batch into the cache in three steps: collect the jobs, decode them on several threads,
// then upload them one after another on the calling thread.
void CTextureManager::LoadTextures(const CVector<CString>& names)
{
    // Files started ahead are finished there; the rest are decoded here, in parallel.
    std::vector<SDecodeJob> jobs;
    for (const CString& name : names)
    {
        SDecodeJob job;
        // Already decoded, or already failed, so readable is cleared to keep the threads below
        // from decoding it again.
        if (TakeDecodedAhead(CStringId::FromValue(CStringId::CalculateFNV(name.Get())), job))
            job.readable = false;
        else
            job = MakeDecodeJob(name);
        jobs.push_back(std::move(job));
    }
    // Hands each index out once, so no two threads touch the same job. The vector has its final
    // size before any thread starts.
    std::atomic<size_t> next(0);
    const auto work = [&]()
    {
        for (size_t i = next++; i < jobs.size(); i = next++)
        {
            if (jobs[i].readable)
                Decode(jobs[i]);
        }
    };
    const unsigned int cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t workerCount = std::min<size_t>(std::min(cores, 4u), jobs.size());
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread does a share of the work as well.
    for (size_t i = 1; i < workerCount; ++i)
        workers.emplace_back(work);
    work();
    // The uploads read what the threads wrote, so all of them have to be finished first.
    for (std::thread& worker : workers)
        worker.join();

    for (SDecodeJob& job : jobs)
    {
        // Checked again because a name may be in the batch twice: the first job puts it in the
        // cache and the second is dropped.
        if (!IsCached(job.id))
            Upload(job);
        // Frees the scaled copy of a dropped job. After an upload the factor is already 1.
        if (job.factor != 1)
            job.scaled.Free();
    }
}

// Makes a texture for content produced by the program. The cache holds it too, so
// ClearTextureCache lets it go once no one else does.
SP<CTexture> CTextureManager::CreateTexture()
{
    SP<CTexture> texture(new CTexture(context, 1, 1));
    textures.PushBack(new STextureFile{CStringId(), CString(), texture, true, 0});
    return texture;
}

// Decodes a file and uploads it into an existing texture, which lets a reload keep the objects
// that refer to it. If the file cannot be read, the texture still gets an image.
void CTextureManager::LoadTexture(CTexture& texture, const char* path, bool mipmaps, bool convertToRgb565,
                                  bool convertToRgba4444, bool allowDownscale)
{
    CImageLoader loader(path);
    CImage* image = loader.GetImage();
    if (image != nullptr && image->pixels != nullptr)
    {
        // The alpha picture goes in first: converting the opaque colour picture to 16 bits
        // would leave the merge nothing to merge into.
        LoadAndMergeAlpha(path, ALPHA_FILETYPE, image);
        if (convertToRgb565 && image->format != CImage::FORMAT_RGBA8888)
            ConvertToRgb565(*image);
        else if (convertToRgba4444)
            ConvertToRgba4444(*image);
        SetTextureImageData(texture, *image, mipmaps, allowDownscale);
        return;
    }
    // The file or decoder layer has logged the failure itself; this says what is drawn instead.
    CLog::Warning("Texture %s could not be read or decoded; a magenta placeholder stands in",
                  path != nullptr ? path : "(null)");
    // The pixel lives on the stack, so the image must not be freed; the upload has to be finished
    // with it before the function returns.
    unsigned char magenta[4] = {0xFF, 0x00, 0xFF, 0xFF};
    CImage placeholder;
    placeholder.pixels = magenta;
    placeholder.width = 1;
    placeholder.height = 1;
    placeholder.format = CImage::FORMAT_RGBA8888;
    SetTextureImageData(texture, placeholder, mipmaps, allowDownscale);
    // Only one pixel is stored, but 256 x 256 is recorded, so anything sized by its texture is
    // large enough to be noticed.
    texture.SetSize(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE);
}

// The divisor for both sides of a picture. A high-definition picture is divided by twice as much
// as a standard one: at LOW, 512 pixels in high definition and 256 in standard both end at 128.
int CTextureManager::GetScaleFactor(const CImage& image) const
{
    const bool standard = image.standardDefinition != 0;
    switch (resolution)
    {
    case TEXTURE_RESOLUTION_REDUCED:
        return standard ? 1 : 2;
    case TEXTURE_RESOLUTION_LOW:
        return standard ? 2 : 4;
    default:
        return 1;
    }
}

// Uploads a picture, scaled down if the resolution asks for it, and records its unscaled size.
void CTextureManager::SetTextureImageData(CTexture& texture, const CImage& image, bool mipmaps, bool allowDownscale)
{
    const int factor = GetScaleFactor(image);
    // A picture narrower than the factor would scale to nothing; it is kept whole.
    if (factor != 1 && allowDownscale && IsScalable(image.format) && image.width >= factor && image.height >= factor)
    {
        CImage copy;
        if (image.format == CImage::FORMAT_RGBA8888)
            copy = ResizeImage(image, factor);
        else if (image.format == CImage::FORMAT_RGB565)
            copy = ResizeImage565(image, factor);
        else
            copy = ResizeImage4444(image, factor);
        context->SetTextureImageData(texture.GetResource(), copy, mipmaps);
        // The size follows the picture, not the stored pixels: 512 high-definition pixels at
        // factor 4 upload 128, give 4 * 128 = 512 here and are halved to 256 below.
        texture.SetSize(static_cast<unsigned int>(factor * copy.width),
                        static_cast<unsigned int>(factor * copy.height));
        copy.Free();
    }
    else
    {
        context->SetTextureImageData(texture.GetResource(), image, mipmaps);
        texture.SetSize(static_cast<unsigned int>(image.width), static_cast<unsigned int>(image.height));
    }
    if (image.standardDefinition == 0)
        texture.SetSize(texture.GetWidth() >> 1, texture.GetHeight() >> 1);
}

// Gives the texture storage of the scaled size, filled with transparent black.
void CTextureManager::ClearTexture(CTexture& texture, int width, int height)
{
    CImage image;
    image.width = width;
    image.height = height;
    image.format = CImage::FORMAT_RGBA8888;
    int factor = GetScaleFactor(image);
    // A side shorter than the factor would divide to 0, so such a texture is kept at full size.
    if (factor < 1 || width < factor || height < factor)
        factor = 1;
    image.width = width / factor;
    image.height = height / factor;
    std::vector<unsigned char> transparent(PixelCount(image) * 4, 0);
    image.pixels = transparent.data();
    context->SetTextureImageData(texture.GetResource(), image, false);
    // Any remainder is lost, as when a picture is scaled: a width of 101 at factor 2 is recorded
    // as 100.
    texture.SetSize(static_cast<unsigned int>(factor * image.width), static_cast<unsigned int>(factor * image.height));
}

// Replaces a rectangle of a texture. The caller gives it in unscaled pixels.
void CTextureManager::SetSubTextureImageData(CTexture& texture, const CImage& image, int x, int y, int width,
                                             int height, bool allowDownscale)
{
    const int factor = GetScaleFactor(image);
    if (factor != 1 && allowDownscale && image.format == CImage::FORMAT_RGBA8888 && image.width >= factor &&
        image.height >= factor)
    {
        // The rectangle is divided like the picture: at factor 2, x 10 and width 64 become 5 and
        // 32. Odd positions are rounded down.
        CImage copy = ResizeImage(image, factor);
        context->UpdateTextureImageData(texture.GetResource(), copy, x / factor, y / factor, width / factor,
                                        height / factor);
        copy.Free();
        return;
    }
    context->UpdateTextureImageData(texture.GetResource(), image, x, y, width, height);
}

// Drops the textures that only the cache still refers to, which is what a count below 2 means.
// Going backwards keeps the indexes still to be visited valid.
void CTextureManager::ClearTextureCache()
{
    for (int i = textures.GetSize() - 1; i >= 0; --i)
    {
        if (textures[i]->texture.GetReferenceCount() < 2)
            RemoveTextureFromCache(i);
    }
}

void CTextureManager::RemoveTextureFromCache(int index)
{
    if (index < 0 || index >= textures.GetSize())
    {
        CLog::Error("Texture cache: no entry %d of %d to remove", index, textures.GetSize());
        return;
    }
    STextureFile* entry = textures[index];
    textures.RemoveElement(index);
    // Deleting the entry gives up the cache's reference only; a texture held elsewhere lives on,
    // but is no longer found by name.
    delete entry;
}

// Releases the GL side of each texture and keeps the entries, so the cache can be filled again
// through RecreateTextures and ReloadTextureCache.
void CTextureManager::DestroyTextures()
{
    for (STextureFile* entry : textures)
        entry->texture->Destroy();
}

// Makes the GL textures again without their pictures. This has to come before ReloadTextureCache,
// which passes over textures that have no name.
void CTextureManager::RecreateTextures()
{
    for (STextureFile* entry : textures)
        entry->texture->Create();
}

void CTextureManager::ReloadTextureCache()
{
    for (STextureFile* entry : textures)
    {
        if (!entry->fileName.IsNull() && entry->texture->GetName() != 0)
            ReloadTexture(*entry);
    }
}

// Reads the file again into the same texture object, with the flags that are registered now.
void CTextureManager::ReloadTexture(STextureFile& entry)
{
    if (entry.fileName.IsNull() || entry.texture->GetName() == 0)
        return;
    // An unloaded entry stays unloaded: it gets its green pixel back instead of the picture.
    if (!entry.loaded)
    {
        UnloadTexture(entry);
        return;
    }
    bool mipmaps = false;
    bool convertToRgb565 = false;
    bool convertToRgba4444 = false;
    bool allowDownscale = true;
    int groupId = 0;
    GetLoadFlags(entry.nameId, mipmaps, convertToRgb565, convertToRgba4444, allowDownscale, groupId);
    // Destroying a texture forgets its mipmaps; the file's properties still ask for them.
    mipmaps = mipmaps || entry.texture->GetResource().HasMipmaps();
    LoadTexture(*entry.texture, entry.fileName.Get(), mipmaps, convertToRgb565, convertToRgba4444, allowDownscale);
}

// Replaces the picture by a single green pixel to release its memory, while the entry and its
// texture object remain.
void CTextureManager::UnloadTexture(STextureFile& entry)
{
    // Set before the check below, so that a texture without a GL name is also remembered as
    // unloaded when it is reloaded later.
    entry.loaded = false;
    if (entry.texture->GetName() == 0)
        return;
    unsigned char green[4] = {0x00, 0xFF, 0x00, 0xFF};
    CImage image;
    image.pixels = green;
    image.width = 1;
    image.height = 1;
    image.format = CImage::FORMAT_RGBA8888;
    SetTextureImageData(*entry.texture, image, entry.texture->GetResource().HasMipmaps(), true);
}

CTextureManager::CStats CTextureManager::GetStats() const
{
    // The count includes textures made by CreateTexture and placeholders, as both have entries.
    CStats stats = {textures.GetSize(), 0};
    for (const STextureFile* entry : textures)
        stats.totalByteSize += static_cast<int>(entry->texture->GetResource().GetByteSize());
    return stats;
}

void CTextureManager::SetTextureProperties(const CStringId& nameId, const CTextureProperties& fileProperties)
{
    // Takes effect when the file is next loaded or reloaded. A queued job keeps the load flags it
    // read when it was made.
    properties.Set(nameId, fileProperties);
}

// Null for a file without registered properties; GetLoadFlags then uses its defaults and the
// texture is not marked opaque.
const CTextureManager::CTextureProperties* CTextureManager::GetTextureProperties(const CStringId& nameId) const
{
    return properties.Get(nameId);
}

// Converts an RGB888 picture in place and leaves any other format as it is.
void CTextureManager::ConvertToRgb565(CImage& image)
{
    if (image.format != CImage::FORMAT_RGB888 || image.pixels == nullptr)
        return;
    const size_t count = PixelCount(image);
    unsigned char* converted = new unsigned char[count * 2];
    for (size_t i = 0; i < count; ++i)
    {
        const unsigned int r = image.pixels[i * 3];
        const unsigned int g = image.pixels[i * 3 + 1];
        const unsigned int b = image.pixels[i * 3 + 2];
        // Keeps the top 5, 6 and 5 bits of the colours: 255, 128, 64 gives 0xF800 | 0x0400 |
        // 0x0008 = 0xFC08.
        Store16(converted + i * 2, static_cast<uint16_t>(((r << 8) & 0xF800) | ((g << 3) & 0x07E0) | (b >> 3)));
    }
    // The image takes over the new array. The old one is released with delete[], so it has to come
    // from new[].
    delete[] image.pixels;
    image.pixels = converted;
    image.format = CImage::FORMAT_RGB565;
}

// Converts an RGBA8888 picture in place and leaves any other format as it is.
void CTextureManager::ConvertToRgba4444(CImage& image)
{
    if (image.format != CImage::FORMAT_RGBA8888 || image.pixels == nullptr)
        return;
    const size_t count = PixelCount(image);
    unsigned char* converted = new unsigned char[count * 2];
    for (size_t i = 0; i < count; ++i)
    {
        const unsigned int r = image.pixels[i * 4];
        const unsigned int g = image.pixels[i * 4 + 1];
        const unsigned int b = image.pixels[i * 4 + 2];
        const unsigned int a = image.pixels[i * 4 + 3];
        // Keeps the top 4 bits of each channel: 255, 128, 64, 32 gives 0xF000 | 0x0800 | 0x0040 |
        // 0x0002 = 0xF842.
        Store16(converted + i * 2,
                static_cast<uint16_t>(((r << 8) & 0xF000) | ((g << 4) & 0x0F00) | (b & 0xF0) | (a >> 4)));
    }
    delete[] image.pixels;
    image.pixels = converted;
    image.format = CImage::FORMAT_RGBA4444;
}

// Turns an RGB888 picture into RGBA8888 with the alpha of its companion file. If the name has no
// matching ending, or the companion cannot be used, the picture stays unchanged.
void CTextureManager::LoadAndMergeAlpha(const char* path, const char* alphaFileType, CImage* image)
{
    if (image == nullptr || image->format != CImage::FORMAT_RGB888 || image->pixels == nullptr || path == nullptr ||
        alphaFileType == nullptr)
        return;
    const bool standard = image->standardDefinition != 0;
    const char* postfix = standard ? RGB_POSTFIX : RGB_POSTFIX_HD;
    const char* found = qvStrStr(path, postfix);
    if (found == nullptr)
        return;

    char alphaPath[ALPHA_PATH_SIZE];
    // Copies the path up to the ending and adds the alpha one, so ui/bg_rgb.jpg becomes
    // ui/bg_a.png. The original file type is dropped.
    const int result = GetSnprintf()(alphaPath, sizeof(alphaPath), "%.*s%s%s", static_cast<int>(found - path), path,
                                     standard ? ALPHA_POSTFIX : ALPHA_POSTFIX_HD, alphaFileType);
    // A result of the buffer's size or more means that the path was cut off, and a cut path could
    // name some other file.
    if (result < 0 || result >= ALPHA_PATH_SIZE)
    {
        CLog::Error("Texture %s: the name of its alpha picture is too long; it stays opaque", path);
        return;
    }

    CImageLoader loader(alphaPath);
    const CImage* alpha = loader.GetImage();
    if (alpha == nullptr || alpha->pixels == nullptr)
    {
        CLog::Warning("Texture %s: its alpha picture %s could not be read; it stays opaque", path, alphaPath);
        return;
    }
    // One byte is read per pixel of the colour picture: a picture of another size, or one
    // that is compressed, would be read past its end or make no sense.
    const int alphaBytes = CImage::GetBytesPerPixel(alpha->format);
    if (alpha->width != image->width || alpha->height != image->height || alphaBytes == 0)
    {
        CLog::Error("Texture %s: its alpha picture %s is %d x %d of format %d, not %d x %d grey; it stays opaque", path,
                    alphaPath, alpha->width, alpha->height, alpha->format, image->width, image->height);
        return;
    }
    const size_t count = PixelCount(*image);
    unsigned char* merged = new unsigned char[count * 4];
    for (size_t i = 0; i < count; ++i)
    {
        merged[i * 4] = image->pixels[i * 3];
        merged[i * 4 + 1] = image->pixels[i * 3 + 1];
        merged[i * 4 + 2] = image->pixels[i * 3 + 2];
        // The grey value; a grey picture stored with more channels keeps it in the first.
        merged[i * 4 + 3] = alpha->pixels[i * static_cast<size_t>(alphaBytes)];
    }
    // Swapped only after the last check has passed, so a failure above leaves the caller's picture
    // whole.
    delete[] image->pixels;
    image->pixels = merged;
    image->format = CImage::FORMAT_RGBA8888;
}

// Averages blocks of factor x factor pixels, each channel on its own. The caller frees the result.
CImage CTextureManager::ResizeImage(const CImage& image, int factor)
{
    CImage result = StartResize(image, factor, 4);
    // A null source, a factor below 1 or a side that scales to 0 ends here, with an image that has
    // no pixels.
    if (result.pixels == nullptr)
        return result;
    const unsigned int area = static_cast<unsigned int>(factor * factor);
    for (int y = 0; y < result.height; ++y)
    {
        for (int x = 0; x < result.width; ++x)
        {
            unsigned int sums[4] = {};
            for (int by = 0; by < factor; ++by)
            {
                // StartResize rounded the sides down, so the last block still ends inside the
                // source: 101 columns at factor 2 read up to column 99.
                const unsigned char* row = image.pixels + (static_cast<size_t>(y * factor + by) * image.width) * 4;
                for (int bx = 0; bx < factor; ++bx)
                {
                    const unsigned char* pixel = row + static_cast<size_t>(x * factor + bx) * 4;
                    for (int c = 0; c < 4; ++c)
                        sums[c] += pixel[c];
                }
            }
            unsigned char* out = result.pixels + (static_cast<size_t>(y) * result.width + x) * 4;
            // Rounded down: 255, 255, 0 and 0 give 510 / 4 = 127.
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<unsigned char>(sums[c] / area);
        }
    }
    return result;
}

CImage CTextureManager::ResizeImage565(const CImage& image, int factor)
{
    // Red, green and blue from the top bit down, matching the layout that ConvertToRgb565 writes.
    static const int shifts[3] = {11, 5, 0};
    static const unsigned int masks[3] = {0x1F, 0x3F, 0x1F};
    return Resize16(image, factor, shifts, masks);
}

CImage CTextureManager::ResizeImage4444(const CImage& image, int factor)
{
    // Red, green, blue and alpha from the top bit down, as ConvertToRgba4444 packs them.
    static const int shifts[4] = {12, 8, 4, 0};
    static const unsigned int masks[4] = {0xF, 0xF, 0xF, 0xF};
    return Resize16(image, factor, shifts, masks);
}
