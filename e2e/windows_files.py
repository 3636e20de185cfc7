"""Reading the Windows files an installation leaves: shell links (.lnk), and the icon and version
resources of an executable (through icoutils' wrestool)."""

import struct
import subprocess

from xsession import E2EFailure

# Shell link flags (the header's LinkFlags), in the order their strings follow the link info.
HAS_ID_LIST, HAS_LINK_INFO, IS_UNICODE = 0x1, 0x2, 0x80
STRING_FLAGS = [(0x4, "name"), (0x8, "relative_path"), (0x10, "working_dir"), (0x20, "arguments"),
                (0x40, "icon_location")]


def _c_string(data, offset):
    return data[offset:data.index(b"\0", offset)].decode("latin-1")


def read_shell_link(path):
    """{"target", "working_dir", ...} of a .lnk file; absent strings are absent keys."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 76 or struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise E2EFailure(f"{path} is not a shell link")
    flags = struct.unpack_from("<I", data, 20)[0]
    link = {}
    offset = 76
    if flags & HAS_ID_LIST:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    if flags & HAS_LINK_INFO:
        size, _, info_flags, _, base, _, suffix = struct.unpack_from("<7I", data, offset)
        if info_flags & 1:  # a local path: its base, then its common suffix
            link["target"] = _c_string(data, offset + base) + _c_string(data, offset + suffix)
        offset += size
    width = 2 if flags & IS_UNICODE else 1
    for flag, name in STRING_FLAGS:
        if flags & flag:
            count = struct.unpack_from("<H", data, offset)[0]
            raw = data[offset + 2:offset + 2 + count * width]
            # wine counts the terminating null too
            link[name] = raw.decode("utf-16-le" if width == 2 else "latin-1").rstrip("\0")
            offset += 2 + count * width
    return link


def _resource(exe, kind):
    done = subprocess.run(["wrestool", "--extract", "--raw", f"--type={kind}", exe], capture_output=True)
    if done.returncode != 0 or not done.stdout:
        raise E2EFailure(f"{exe} has no resource of type {kind}: {done.stderr.decode(errors='replace')}")
    return done.stdout


def icon_sizes(exe):
    """The pixel sizes of the images in the executable's first icon group."""
    data = _resource(exe, 14)
    count = struct.unpack_from("<H", data, 4)[0]
    return sorted((data[6 + 14 * i] or 256) for i in range(count))


def _version_node(data, offset):
    """One node of a version resource: (key, text value, children, end offset)."""
    length, value_length, kind = struct.unpack_from("<3H", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    position = (key_end + 2 + 3) & ~3
    value = ""
    if kind == 1 and value_length:
        value = data[position:position + 2 * value_length].decode("utf-16-le").rstrip("\0")
        position += 2 * value_length
    elif value_length:
        position += value_length
    children = []
    position = (position + 3) & ~3
    while position < end:
        child = _version_node(data, position)
        children.append(child)
        position = (child[3] + 3) & ~3
    return key, value, children, end


def version_strings(exe):
    """The version resource's strings (ProductName, FileVersion, ...) of its first language."""
    key, _, children, _ = _version_node(_resource(exe, 16), 0)
    if key != "VS_VERSION_INFO":
        raise E2EFailure(f"{exe}: the version resource starts with {key!r}")
    for name, _, tables, _ in children:
        if name == "StringFileInfo" and tables:
            return {k: v for k, v, _, _ in tables[0][2]}
    raise E2EFailure(f"{exe}: the version resource has no strings")
