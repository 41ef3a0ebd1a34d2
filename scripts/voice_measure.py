"""Measures how well spoken lines are understood: reads the table of voice lines, transcribes
WAV files with pocketsphinx and scores each against the words that were meant.

Shared by scripts/voice-candidates (which voice to build with) and the intelligibility test of
the built voice files, so that both score the same way.
"""

import math
import os
import re
import subprocess
import tempfile

MODEL_DIR = "/usr/share/pocketsphinx/model/en-us"
ACOUSTIC_MODEL = os.path.join(MODEL_DIR, "en-us")
GENERIC_LM = os.path.join(MODEL_DIR, "en-us.lm.bin")
DICTIONARY = os.path.join(MODEL_DIR, "cmudict-en-us.dict")

# One field of an entry: a C string literal, or adjacent ones that the compiler joins.
_FIELD = r'((?:"(?:[^"\\]|\\.)*"\s*)+)'
_ENTRY = re.compile(r"\{\s*" + _FIELD + r",\s*" + _FIELD + r",\s*" + _FIELD + r"\}")
_LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


class TableError(Exception):
    pass


def _unquote(field):
    text = ""
    for literal in _LITERAL.findall(field):
        text += re.sub(r"\\(.)", lambda m: _ESCAPES.get(m.group(1), m.group(0)), literal)
    return text


def read_table(header):
    """The (text, spoken, file) entries of the voice-line table in `header`, in its order."""
    with open(header, encoding="utf-8") as f:
        source = f.read()
    start = source.find("kVoiceLines[] = {")
    end = source.find("};", start)
    if start < 0 or end < 0:
        raise TableError(f"{header}: no kVoiceLines table")
    lines = [
        tuple(_unquote(field) for field in m.groups())
        for m in _ENTRY.finditer(source, start, end)
    ]
    if not lines:
        raise TableError(f"{header}: the kVoiceLines table has no entries")
    return lines


def words(text):
    """The words of a text as the recogniser writes them: lower case, no punctuation."""
    return re.findall(r"[a-z]+(?:'[a-z]+)?", text.lower())


def word_error_rate(reference, hypothesis):
    """Substitutions, deletions and insertions needed to turn the reference words into the
    hypothesis, over the number of reference words."""
    ref, hyp = words(reference), words(hypothesis)
    if not ref:
        return 0.0 if not hyp else 1.0
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        diagonal, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            diagonal, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, diagonal + (r != h))
    return row[len(hyp)] / len(ref)


def vocabulary_lm(sentences, path):
    """Writes a unigram language model of the words of `sentences`, all equally likely (no
    sentence grammar): the recogniser then only chooses among the game's own words."""
    vocab = sorted({w for s in sentences for w in words(s)})
    logp = -math.log10(len(vocab) + 2)
    with open(path, "w", encoding="ascii") as f:
        f.write(f"\\data\\\nngram 1={len(vocab) + 2}\n\n\\1-grams:\n")
        for w in ["</s>", "<s>"] + vocab:
            f.write(f"{-99 if w == '<s>' else logp:.4f} {w}\n")
        f.write("\n\\end\\\n")


def trimmed(source, target):
    """Copies a synthesiser's file without the silence at its ends, at a common level."""
    subprocess.run(["sox", "-D", source, target, "silence", "1", "0.01", "-50d", "reverse", "silence",
                    "1", "0.01", "-50d", "reverse", "norm", "-3"], check=True,
                   capture_output=True)


def to_recogniser_wav(source, target):
    """Converts any sound sox reads into the recogniser's 16 kHz mono 16-bit WAV, with the
    short silence before and after it that a child's device also has around a line: the
    recogniser measures the background before the first word and loses that word without."""
    subprocess.run(["sox", "-D", source, "-r", "16000", "-c", "1", "-b", "16", target, "pad", "0.3",
                    "0.3"], check=True, capture_output=True)


def transcribe(wavs, lm=GENERIC_LM):
    """The recogniser's words for each 16 kHz mono WAV file, in order (one model load)."""
    with tempfile.TemporaryDirectory() as work:
        control = os.path.join(work, "files.ctl")
        hyp = os.path.join(work, "files.hyp")
        with open(control, "w", encoding="utf-8") as f:
            for i, wav in enumerate(wavs):
                link = os.path.join(work, f"u{i}.wav")
                os.symlink(os.path.abspath(wav), link)
                f.write(f"u{i}\n")
        subprocess.run(
            ["pocketsphinx_batch", "-adcin", "yes", "-adchdr", "44", "-cepdir", work,
             "-cepext", ".wav", "-ctl", control, "-hyp", hyp, "-logfn", os.devnull,
             "-hmm", ACOUSTIC_MODEL, "-lm", lm, "-dict", DICTIONARY],
            check=True, capture_output=True)
        found = {}
        with open(hyp, encoding="utf-8") as f:
            for line in f:
                m = re.match(r"(.*)\((u\d+) -?\d+\)\s*$", line)
                if m:
                    found[m.group(2)] = m.group(1).strip()
        return [found.get(f"u{i}", "") for i in range(len(wavs))]


def seconds(wav):
    out = subprocess.run(["soxi", "-D", wav], check=True, capture_output=True, text=True)
    return float(out.stdout)
