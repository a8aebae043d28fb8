#!/usr/bin/python3
"""Measures a recording of the game's sound (runner --audio-out) the way a
mastering engineer would: integrated loudness, loudness range and true peak
(ITU-R BS.1770 with K-weighting and gating, EBU Tech 3342, 4x oversampling),
what a phone's small speaker keeps (everything through a 400 Hz high-pass),
and how far the moments that matter (a level-up, a hit on the player) rise
over the second before them: the loudness of the 400 ms from their start
against that of the second before it.

    tools/measure_sound.py level.wav --log level.csv [--music music.wav]

--log is the runner's --audio-log of the same run: it says where each
level-up and each hit on the player starts. --music is a recording of the
music alone (the game scene before its first tap), compared with the mix
through the high-pass. Needs numpy and scipy (Debian: python3-numpy,
python3-scipy).
"""
import argparse
import csv
import sys

import numpy as np
from scipy import signal
from scipy.io import wavfile

RATE = 48000
# The moments that must stand out, as the log names their sounds.
MOMENTS = {"level-up": "Sounds/LevelUp", "player hit": "Sounds/PlayerHit"}


def read(path):
    rate, data = wavfile.read(path)
    if rate != RATE:
        sys.exit(f"{path}: {rate} Hz, expected {RATE}")
    data = data.astype(np.float64) / 32768.0
    return data if data.ndim == 2 else data[:, None]


def k_weighted(x):
    """The two BS.1770 stages at 48 kHz: a high shelf, then a high-pass."""
    shelf_b = [1.53512485958697, -2.69169618940638, 1.19839281085285]
    shelf_a = [1.0, -1.69065929318241, 0.73248077421585]
    hp_b = [1.0, -2.0, 1.0]
    hp_a = [1.0, -1.99004745483398, 0.99007225036621]
    return signal.lfilter(hp_b, hp_a, signal.lfilter(shelf_b, shelf_a, x, axis=0), axis=0)


def block_loudness(kx, seconds, hop):
    """The loudness (LUFS) of each window of `seconds`, every `hop` seconds."""
    n, step = int(seconds * RATE), int(hop * RATE)
    power = np.cumsum(np.concatenate([np.zeros((1, kx.shape[1])), kx**2]), axis=0)
    starts = np.arange(0, max(len(kx) - n, 0) + 1, step)
    mean_square = (power[starts + n] - power[starts]) / n
    with np.errstate(divide="ignore"):
        return -0.691 + 10 * np.log10(mean_square.sum(axis=1))


def integrated(kx):
    blocks = block_loudness(kx, 0.4, 0.1)
    blocks = blocks[blocks > -70]
    if len(blocks) == 0:
        return float("-inf")
    power = lambda b: np.mean(10 ** ((b + 0.691) / 10))
    relative = -0.691 + 10 * np.log10(power(blocks)) - 10
    gated = blocks[blocks > relative]
    return -0.691 + 10 * np.log10(power(gated))


def loudness_range(kx):
    short = block_loudness(kx, 3.0, 0.1)
    short = short[short > -70]
    if len(short) == 0:
        return 0.0
    relative = 10 * np.log10(np.mean(10 ** (short / 10))) - 20
    short = short[short > relative]
    return float(np.percentile(short, 95) - np.percentile(short, 10))


def true_peak(x):
    over = signal.resample_poly(x, 4, 1, axis=0)
    with np.errstate(divide="ignore"):
        return 20 * np.log10(np.max(np.abs(over)))


def loudness_of(x, start, end):
    """Loudness (LUFS) of the K-weighted stretch [start, end) seconds, ungated."""
    a, b = max(int(start * RATE), 0), min(int(end * RATE), len(x))
    if b <= a:
        return float("-inf")
    with np.errstate(divide="ignore"):
        return -0.691 + 10 * np.log10(np.mean(x[a:b] ** 2, axis=0).sum())


def high_passed(x):
    sos = signal.butter(4, 400, "highpass", fs=RATE, output="sos")
    return signal.sosfilt(sos, x, axis=0)


def starts_of(log, sound):
    with open(log, newline="") as f:
        return [float(r["seconds"]) for r in csv.DictReader(f) if r["event"] == "start" and r["sound"] == sound]


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("wav")
    p.add_argument("--log", help="the runner's --audio-log of the same run")
    p.add_argument("--music", help="a recording of the music alone")
    a = p.parse_args()

    x = read(a.wav)
    kx = k_weighted(x)
    print(f"{a.wav}: {len(x) / RATE:.1f} s")
    print(f"  integrated loudness  {integrated(kx):6.1f} LUFS")
    print(f"  loudness range       {loudness_range(kx):6.1f} LU")
    print(f"  true peak            {true_peak(x):6.1f} dBTP")
    mix_hp = integrated(k_weighted(high_passed(x)))
    print(f"  mix through 400 Hz high-pass {mix_hp:6.1f} LUFS")
    if a.music:
        m = read(a.music)
        music, music_hp = integrated(k_weighted(m)), integrated(k_weighted(high_passed(m)))
        print(f"  music alone          {music:6.1f} LUFS, through the high-pass {music_hp:6.1f} LUFS "
              f"({music_hp - music:+.1f} dB; {music_hp - mix_hp:+.1f} LU against the mix through it)")
    if a.log:
        for label, sound in MOMENTS.items():
            starts = starts_of(a.log, sound)
            # A second hit a moment after the first is the same moment: it
            # cannot rise over itself, so only the first of such a run counts.
            moments = [t for i, t in enumerate(starts) if i == 0 or t - starts[i - 1] >= 1]
            rises = [loudness_of(kx, t, t + 0.4) - loudness_of(kx, t - 1, t) for t in moments]
            if rises:
                print(f"  {label}: {len(starts)} ({len(moments)} apart), the 400 ms from each over the second "
                      f"before: min {min(rises):+.1f} LU, median {np.median(rises):+.1f} LU, max {max(rises):+.1f} LU")
            else:
                print(f"  {label}: none in the log")


if __name__ == "__main__":
    main()
