#include "install/SetupExtraction.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "install/SetupArchive.h"
#include "install/SetupTexts.h"
#include "platform/FileSys.h"
#include "platform/Szdd.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProgramMagic{
    "\x7F"
    "ELF",
    4};

enum class Copied { Done, CannotCreate, ShortRead };

// Whether no folder between `directory` and the member's file is a symbolic link, so that the member
// is written inside the installation directory and nowhere else.
bool StaysInside(const fs::path& directory, const fs::path& member) {
    fs::path folder = directory;
    for (const fs::path& part : member.parent_path()) {
        folder /= part;
        std::error_code error;
        if (fs::is_symlink(folder, error)) return false;
    }
    return true;
}

// A program member can be run: the system starts the main program from it.
void MakeRunnableWhenProgram(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(kProgramMagic.size(), '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size())) || head != kProgramMagic) return;
    std::error_code error;
    fs::permissions(file, fs::perms(0755), fs::perm_options::replace, error);
}

class Extraction {
public:
    Extraction(const ExtractionRun& run, const std::vector<std::string>& entries, InstallerPrompter& prompter)
        : run_(run), entries_(entries), prompter_(prompter), in_(run.installer, std::ios::binary) {}

    bool Run() {
        prompter_.ShowProgress(std::string(kCopyingFiles.In(run_.lang)), 0, run_.lang);
        std::uint64_t offset = EntrySize(entries_[0]);
        const std::size_t members = entries_.size() - 1;
        for (std::size_t a = 1; a <= members; ++a) {
            const std::uint64_t size = EntrySize(entries_[a]);
            const std::string name = EntryName(entries_[a]);
            if (size == 0) {
                MakeFolder(name);
                continue;
            }
            if (!Member(name, offset, size, static_cast<int>(a * 100 / members))) {
                prompter_.CloseProgress();
                return false;
            }
            prompter_.SetProgress(static_cast<int>(a * 100 / members));
            if (run_.processEvents) run_.processEvents();
            offset += size;
        }
        prompter_.CloseProgress();
        return true;
    }

private:
    void MakeFolder(const std::string& name) {
        const fs::path member = MemberPath(name);
        if (!StaysInside(run_.directory, member)) return;
        std::error_code ignored;
        fs::create_directory(run_.directory / member, ignored);
    }

    // False when the installation stops.
    bool Member(const std::string& name, std::uint64_t offset, std::uint64_t size, int position) {
        if (IsOptionalMember(name) && run_.existingData) return true;
        const fs::path member = MemberPath(name);
        const fs::path target = run_.directory / member;
        const fs::path temporary = TemporaryName(target);
        if (!CopyOrTell(temporary, offset, size)) return false;
        std::int64_t result = ExpandAndDelete(temporary, target);
        while (result == kExpandCannotOpen) {
            prompter_.CloseProgress();
            prompter_.SetYesCaption(std::string(kRetryMemberCaption.In(run_.lang)));
            const int answer =
                prompter_.MessageDialog(RetryMemberMessage(member.string(), run_.lang),
                                        InstallerKind::Installation, run_.lang, ibCancel | ibYes);
            prompter_.SetYesCaption({});
            if (answer == mrCancel) {
                prompter_.MessageDialog(std::string(kInstallationCancelled.In(run_.lang)),
                                        InstallerKind::Installation, run_.lang, ibOK);
                return false;
            }
            if (!CopyOrTell(temporary, offset, size)) return false;
            result = ExpandAndDelete(temporary, target);
            prompter_.ShowProgress(std::string(kCopyingFiles.In(run_.lang)), position, run_.lang);
        }
        if (result >= 0) MakeRunnableWhenProgram(target);
        return true;
    }

    bool CopyOrTell(const fs::path& temporary, std::uint64_t offset, std::uint64_t size) {
        const Copied copied = StaysInside(run_.directory, temporary.lexically_relative(run_.directory))
                                  ? Copy(temporary, offset, size)
                                  : Copied::CannotCreate;
        if (copied == Copied::Done) return true;
        prompter_.CloseProgress();
        const std::string text =
            copied == Copied::ShortRead
                ? DamagedArchiveMessage(run_.installer.filename().string(), run_.makerSite, run_.lang)
                : CannotCreateMessage(temporary.string(), run_.lang);
        prompter_.MessageDialog(text, InstallerKind::Error, run_.lang, ibOK);
        return false;
    }

    // Copies `size` bytes from `offset` of the installer to a new file `temporary`; a file already of
    // that name (a link too) is replaced, never written through.
    Copied Copy(const fs::path& temporary, std::uint64_t offset, std::uint64_t size) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return Copied::CannotCreate;
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        Copied copied = Copied::Done;
        std::string block(kArchiveCopyBlock, '\0');
        for (std::uint64_t left = size; left > 0 && copied == Copied::Done;) {
            const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
            if (!in_.read(block.data(), static_cast<std::streamsize>(length)))
                copied = Copied::ShortRead;
            else if (!WriteAll(fd, std::string_view(block.data(), length)))
                copied = Copied::CannotCreate;
            left -= length;
        }
        if (close(fd) != 0 && copied == Copied::Done) copied = Copied::CannotCreate;
        if (copied != Copied::Done) fs::remove(temporary, ignored);
        return copied;
    }

    static std::int64_t ExpandAndDelete(const fs::path& temporary, const fs::path& target) {
        const std::int64_t result = ExpandFile(temporary, target);
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return result;
    }

    const ExtractionRun& run_;
    const std::vector<std::string>& entries_;
    InstallerPrompter& prompter_;
    std::ifstream in_;
};

}  // namespace

bool ExtractAll(const ExtractionRun& run, const std::vector<std::string>& entries,
                InstallerPrompter& prompter) {
    if (entries.empty()) return false;
    return Extraction(run, entries, prompter).Run();
}

std::vector<std::string> ReadListOrTell(const ExtractionRun& run, InstallerPrompter& prompter) {
    ArchiveList list = ReadArchiveList(run.installer);
    if (list.state == ArchiveState::Damaged)
        prompter.MessageDialog(
            DamagedArchiveMessage(run.installer.filename().string(), run.makerSite, run.lang),
            InstallerKind::Error, run.lang, ibOK);
    return std::move(list.entries);
}

}  // namespace tramel
