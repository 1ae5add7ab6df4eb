#!/usr/bin/env python3
"""Writes two one-page PDFs encrypted with the standard handler and an RC4 key
of 128 bits, with no /Length in their encryption dictionaries, so that the key
length is the reader's default (qpdf, which the host opens files with, takes
128 bits): rc4-no-length.pdf (version 2, revision 3) and
crypt-filter-no-length.pdf (version 4, revision 4, an RC4 crypt filter).
User password "u", owner password "o". The page's content stream is
Flate-compressed, so a copy written with a wrong key no longer decodes."""
import hashlib
import struct
import zlib

PAD = bytes.fromhex("28BF4E5E4E758A4164004E56FFFA01082E2E00B6D0683E802F0CA9FE6453697A")
KEY_BYTES = 16  # 128 bits
FILE_ID = bytes.fromhex("0123456789abcdef0123456789abcdef")
PERMS = -4  # everything allowed


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    i = j = 0
    for byte in data:
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) & 0xFF])
    return bytes(out)


def padded(password):
    return (password + PAD)[:32]


def owner_entry(owner, user):
    digest = hashlib.md5(padded(owner)).digest()
    for _ in range(50):
        digest = hashlib.md5(digest).digest()
    key = digest[:KEY_BYTES]
    data = rc4(key, padded(user))
    for i in range(1, 20):
        data = rc4(bytes(b ^ i for b in key), data)
    return data


def file_key(user, o):
    digest = hashlib.md5(padded(user) + o + struct.pack("<i", PERMS) + FILE_ID).digest()
    for _ in range(50):
        digest = hashlib.md5(digest[:KEY_BYTES]).digest()
    return digest[:KEY_BYTES]


def user_entry(key):
    data = rc4(key, hashlib.md5(PAD + FILE_ID).digest())
    for i in range(1, 20):
        data = rc4(bytes(b ^ i for b in key), data)
    return data + bytes(16)


def object_key(key, number, generation):
    extra = struct.pack("<i", number)[:3] + struct.pack("<i", generation)[:2]
    return hashlib.md5(key + extra).digest()[: min(KEY_BYTES + 5, 16)]


ENCRYPT = {
    "rc4-no-length.pdf": b"/V 2 /R 3",
    "crypt-filter-no-length.pdf":
        b"/V 4 /R 4 /CF << /StdCF << /CFM /V2 /AuthEvent /DocOpen >> >> /StmF /StdCF /StrF /StdCF",
}


def write(path, handler):
    o = owner_entry(b"o", b"u")
    key = file_key(b"u", o)
    u = user_entry(key)
    content = zlib.compress(b"0 0 1 rg 100 100 200 300 re f\n")
    enc_content = rc4(object_key(key, 4, 0), content)
    title = rc4(object_key(key, 5, 0), b"Encrypted without a key length")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 500] /Contents 4 0 R >>",
        b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(enc_content) + enc_content + b"\nendstream",
        b"<< /Title <" + title.hex().encode() + b"> >>",
        b"<< /Filter /Standard " + handler + b" /P %d /O <" % PERMS + o.hex().encode()
        + b"> /U <" + u.hex().encode() + b"> >>",
    ]
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += (b"trailer\n<< /Size %d /Root 1 0 R /Info 5 0 R /Encrypt 6 0 R /ID [<%s> <%s>] >>\n"
            % (len(objects) + 1, FILE_ID.hex().encode(), FILE_ID.hex().encode()))
    out += b"startxref\n%d\n%%%%EOF\n" % xref
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    for name, handler in ENCRYPT.items():
        write(name, handler)
