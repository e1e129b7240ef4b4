"""Ogg Vorbis encoding through the system's libvorbisenc, libvorbis and libogg (ctypes, no headers).

The same samples, quality and stream serial give the same bytes with the same library build.
"""

import ctypes
import ctypes.util

import numpy as np

# Opaque library states are only passed by pointer: generous zeroed buffers hold them.
_STATE_BYTES = 1 << 16


class _OggPacket(ctypes.Structure):
    _fields_ = [("packet", ctypes.POINTER(ctypes.c_ubyte)), ("bytes", ctypes.c_long),
                ("b_o_s", ctypes.c_long), ("e_o_s", ctypes.c_long),
                ("granulepos", ctypes.c_int64), ("packetno", ctypes.c_int64)]


class _OggPage(ctypes.Structure):
    _fields_ = [("header", ctypes.POINTER(ctypes.c_ubyte)), ("header_len", ctypes.c_long),
                ("body", ctypes.POINTER(ctypes.c_ubyte)), ("body_len", ctypes.c_long)]


def _library(name, soname):
    path = ctypes.util.find_library(name) or soname
    try:
        return ctypes.CDLL(path)
    except OSError as e:
        raise RuntimeError(f"{soname} is needed to write Ogg Vorbis (Debian: libvorbisenc2): {e}")


def _state():
    return ctypes.create_string_buffer(_STATE_BYTES)


def encode(samples, rate, quality=0.4, serial=0x70A4C100):
    """Mono float samples in -1..1 to the bytes of an Ogg Vorbis file."""
    ogg = _library("ogg", "libogg.so.0")
    vorbis = _library("vorbis", "libvorbis.so.0")
    enc = _library("vorbisenc", "libvorbisenc.so.2")
    vorbis.vorbis_analysis_buffer.restype = ctypes.POINTER(ctypes.POINTER(ctypes.c_float))
    enc.vorbis_encode_init_vbr.argtypes = [ctypes.c_void_p, ctypes.c_long, ctypes.c_long, ctypes.c_float]

    info, comment, dsp, block, stream = _state(), _state(), _state(), _state(), _state()
    vorbis.vorbis_info_init(info)
    if enc.vorbis_encode_init_vbr(info, 1, rate, ctypes.c_float(quality)) != 0:
        raise RuntimeError("libvorbisenc refused the settings")
    vorbis.vorbis_comment_init(comment)
    vorbis.vorbis_analysis_init(dsp, info)
    vorbis.vorbis_block_init(dsp, block)
    ogg.ogg_stream_init(stream, serial)

    out = bytearray()
    page = _OggPage()

    def drain(flush):
        take = ogg.ogg_stream_flush if flush else ogg.ogg_stream_pageout
        while take(stream, ctypes.byref(page)):
            out.extend(ctypes.string_at(page.header, page.header_len))
            out.extend(ctypes.string_at(page.body, page.body_len))

    headers = [_OggPacket(), _OggPacket(), _OggPacket()]
    vorbis.vorbis_analysis_headerout(dsp, comment, *[ctypes.byref(h) for h in headers])
    for h in headers:
        ogg.ogg_stream_packetin(stream, ctypes.byref(h))
    drain(flush=True)  # the audio starts on a page of its own

    data = np.clip(np.asarray(samples, dtype=np.float32), -1.0, 1.0)
    chunk = 4096
    packet = _OggPacket()

    def blocks():
        while vorbis.vorbis_analysis_blockout(dsp, block) == 1:
            vorbis.vorbis_analysis(block, None)
            vorbis.vorbis_bitrate_addblock(block)
            while vorbis.vorbis_bitrate_flushpacket(dsp, ctypes.byref(packet)):
                ogg.ogg_stream_packetin(stream, ctypes.byref(packet))
                drain(flush=False)

    for start in range(0, len(data), chunk):
        part = data[start:start + chunk]
        buffer = vorbis.vorbis_analysis_buffer(dsp, len(part))
        ctypes.memmove(buffer[0], part.ctypes.data, part.nbytes)
        vorbis.vorbis_analysis_wrote(dsp, len(part))
        blocks()
    vorbis.vorbis_analysis_wrote(dsp, 0)
    blocks()
    drain(flush=True)

    ogg.ogg_stream_clear(stream)
    vorbis.vorbis_block_clear(block)
    vorbis.vorbis_dsp_clear(dsp)
    vorbis.vorbis_comment_clear(comment)
    vorbis.vorbis_info_clear(info)
    return bytes(out)
