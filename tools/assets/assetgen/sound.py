"""Sound synthesis and encoding: effects and tunes made from sine, square and
noise voices, voice lines spoken by espeak-ng, MP3 by lame.

All randomness comes from a seed given by the caller, and neither espeak-ng
nor lame (with these flags) writes anything time-dependent, so a file is the
same on every run. espeak-ng runs in an environment of its own (see
espeak_env), so the user's HOME neither changes its output nor gets written.
"""
import array
import math
import os
import random
import sys
import subprocess
import tempfile
import wave

RATE = 22050
LAME = ["lame", "--quiet", "-m", "m", "--noreplaygain"]


# -- building blocks: every voice returns a list of floats in -1..1 ------------
def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(samples, attack=0.005, release=0.05):
    n = len(samples)
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    for i in range(min(a, n)):
        samples[i] *= i / a
    for i in range(min(r, n)):
        samples[n - 1 - i] *= i / r
    return samples


def tone(freq, seconds, volume=0.5, shape="sine", decay=0.0, freq_end=None, vibrato=0.0):
    """A tone, optionally gliding to freq_end and decaying exponentially (decay per second)."""
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = 0.0
    f_end = freq if freq_end is None else freq_end
    for i in range(n):
        t = i / RATE
        f = freq + (f_end - freq) * (i / n)
        if vibrato:
            f *= 1.0 + 0.01 * math.sin(2 * math.pi * vibrato * t)
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            v = 0.6 if math.sin(phase) >= 0 else -0.6
        elif shape == "triangle":
            v = 2.0 / math.pi * math.asin(math.sin(phase))
        elif shape == "bell":
            v = math.sin(phase) + 0.35 * math.sin(2.76 * phase) + 0.15 * math.sin(5.4 * phase)
            v *= 0.7
        else:
            v = math.sin(phase)
        out[i] = v * volume * (math.exp(-decay * t) if decay else 1.0)
    return envelope(out)


def noise(seconds, seed, volume=0.4, smooth=0.0, decay=0.0):
    """White noise; smooth in 0..1 low-passes it (higher = duller)."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out = [0.0] * n
    last = 0.0
    for i in range(n):
        v = rng.uniform(-1.0, 1.0)
        last = last * smooth + v * (1.0 - smooth)
        out[i] = last * volume * (math.exp(-decay * i / RATE) if decay else 1.0)
    return envelope(out, 0.002, 0.03)


def mix(into, samples, at=0.0, gain=1.0):
    """Add samples into `into` starting at `at` seconds, growing it as needed."""
    start = int(at * RATE)
    end = start + len(samples)
    if end > len(into):
        into.extend([0.0] * (end - len(into)))
    for i, v in enumerate(samples):
        into[start + i] += v * gain
    return into


def tremolo(samples, rate_hz, depth):
    for i in range(len(samples)):
        samples[i] *= 1.0 - depth * (0.5 + 0.5 * math.sin(2 * math.pi * rate_hz * i / RATE))
    return samples


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


# -- files ----------------------------------------------------------------------
def write_wav(path, samples, peak=0.85):
    top = max((abs(v) for v in samples), default=0.0)
    scale = peak / top if top > peak else 1.0
    data = array.array("h", (int(max(-1.0, min(1.0, v * scale)) * 32767) for v in samples))
    if data.itemsize != 2:
        raise RuntimeError("16-bit samples expected")
    if sys.byteorder == "big":
        data.byteswap()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def encode_mp3(wav_path, mp3_path, bitrate):
    os.makedirs(os.path.dirname(mp3_path), exist_ok=True)
    subprocess.run(LAME + ["-b", str(bitrate), wav_path, mp3_path], check=True)


def write_sound(path, samples, bitrate=64):
    """Writes a WAV or, for an .mp3 path, a WAV in a temporary folder encoded to MP3."""
    if path.endswith(".wav"):
        write_wav(path, samples)
        return
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "s.wav")
        write_wav(wav, samples)
        encode_mp3(wav, path, bitrate)


def espeak_env(tmp):
    """The environment espeak-ng runs in, every folder of it inside `tmp`.

    espeak-ng sets up the sound server's client library even when it only
    writes a file. Left to itself that library creates ~/.config/pulse and a
    /tmp/pulse-* folder, and on the run that creates them some voices come out
    different. With its own HOME, runtime folder and client configuration (no
    server to reach, none to start) it finds the same empty state every time.
    """
    home = os.path.join(tmp, "home")
    runtime = os.path.join(tmp, "runtime")
    os.mkdir(home, 0o700)
    os.mkdir(runtime, 0o700)
    client_conf = os.path.join(tmp, "client.conf")
    with open(client_conf, "w", encoding="ascii") as f:
        f.write("autospawn = no\n")
    env = {k: v for k, v in os.environ.items() if not k.startswith(("PULSE_", "XDG_"))}
    env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), PULSE_CLIENTCONFIG=client_conf,
               PULSE_SERVER="unix:" + os.path.join(runtime, "no-server"))
    return env


def speak(path, text, voice="en-us+f3", pitch=60, speed=150, bitrate=48):
    """A voice line: espeak-ng speaks `text` into a WAV, lame encodes it."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "v.wav")
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed),
                        "-w", wav, text], check=True, stdout=subprocess.DEVNULL,
                       env=espeak_env(tmp))
        encode_mp3(wav, path, bitrate)
