#include "platform/engine/backend/os/FolderSync.h"

#include <cstdlib>

#include <emscripten.h>
#include <fmt/format.h>

// Copies each file of the folder into local storage under "sniper-save:"
// and its path, and drops the entries of files no longer there. Local
// storage is written before the call returns, so a save acknowledged is on
// the browser's disk before a reload can come. Bytes are kept one character
// each (0 to 255), which local storage keeps unchanged. Returns an empty
// string, or the browser's complaint (a full store, storage turned off).
// Under node, with the real file system, there is nothing to copy.
EM_JS(char*, keepFolderInBrowser, (const char* folderName), {
    if (typeof localStorage === "undefined") {
        return 0;
    }
    try {
        let folder = UTF8ToString(folderName);
        while (folder.length > 1 && folder.endsWith("/")) {
            folder = folder.slice(0, -1);
        }
        const prefix = "sniper-save:" + folder + "/";
        const kept = new Set();
        for (const name of FS.readdir(folder)) {
            const path = folder + "/" + name;
            if (name === "." || name === ".." || name.includes(".tmp-") || !FS.isFile(FS.stat(path).mode)) {
                continue;
            }
            const bytes = FS.readFile(path);
            let text = "";
            for (let i = 0; i < bytes.length; i += 8192) {
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
            }
            if (localStorage.getItem(prefix + name) !== text) {
                localStorage.setItem(prefix + name, text);
            }
            kept.add(prefix + name);
        }
        for (let i = localStorage.length - 1; i >= 0; --i) {
            const key = localStorage.key(i);
            if (key.startsWith(prefix) && !key.slice(prefix.length).includes("/") && !kept.has(key)) {
                localStorage.removeItem(key);
            }
        }
        return 0;
    } catch (e) {
        const problem = String(e && e.message ? e.message : e);
        const size = lengthBytesUTF8(problem) + 1;
        const text = _malloc(size);
        stringToUTF8(problem, text, size);
        return text;
    }
});

namespace eng {

std::optional<std::string> FolderSync::keep(const std::filesystem::path& folder)
{
    char* problem = keepFolderInBrowser(folder.c_str());
    if (!problem) {
        return std::nullopt;
    }
    std::string text = fmt::format("cannot keep {} in the browser's storage: {}", folder.string(), problem);
    std::free(problem);
    return text;
}

} // namespace eng
