"""Every sound effect the game registers and the seven background tunes.

Voice lines are spoken by espeak-ng with the words their file names carry;
everything else is synthesised. Tunes are whole bars of a simple melody over
a bass line, so that the end joins the start when they loop.
"""
from assetgen import sound as S
from assetgen.context import seed_for

PRINCESS = ("en-us+f3", 62, 150)
PRINCE = ("en-us+m3", 42, 145)

# Spoken lines: file key -> (text, voice).
VOICES = {
    "street_wowallthethings": ("Wow, all the things!", PRINCESS),
    "street_ilovethis": ("I love this!", PRINCESS),
    "street_Oh_its_so_crowded": ("Oh, it's so crowded!", PRINCESS),
    "party_icandothebest": ("I can do the best!", PRINCESS),
    "party_thisismy": ("This is my party!", PRINCESS),
    "stage_ifeelmydancesteps": ("I feel my dance steps!", PRINCESS),
    "stage_wowthereare": ("Wow, there are so many people!", PRINCESS),
    "classRoom_ireallyexpect": ("I really expect it!", PRINCESS),
    "classRoom_doyouthink": ("Do you think so?", PRINCESS),
    "makeUp_ohcanyoumake": ("Oh, can you make me pretty?", PRINCESS),
    "makeUp_hahaplesasedesign": ("Ha ha, please design for me!", PRINCESS),
    "spa_ohitsjusttime": ("Oh, it's just in time!", PRINCESS),
    "spa_ifeelabit": ("I feel a bit better!", PRINCESS),
    "spa_thanks": ("Thanks!", PRINCESS),
    "dressUp_theballetdress": ("The ballet dress!", PRINCESS),
    "dressUp_ohhurryup": ("Oh, hurry up!", PRINCESS),
    "dressUp_what_a_nice_dress": ("What a nice dress!", PRINCESS),
    "makeUp_hmmmmm": ("Hmmmmm", PRINCESS),
    "s1": ("Ha ha ha!", PRINCESS),
    "s2": ("Hee hee!", PRINCESS),
    "s3": ("Wow!", PRINCESS),
    "s4": ("So pretty!", PRINCESS),
    "s5": ("Let's go!", PRINCESS),
    "s6": ("I love it!", PRINCESS),
    "s7": ("Beautiful!", PRINCESS),
    "s8": ("Yay!", PRINCESS),
    "s9": ("How do I look?", PRINCESS),
    "s10": ("Amazing!", PRINCESS),
    "s11": ("Oh, lovely!", PRINCESS),
    "s12": ("Perfect!", PRINCESS),
    "s13": ("That's fun!", PRINCESS),
    "s14": ("Great choice!", PRINCESS),
    "s15": ("I feel like a princess!", PRINCESS),
    "s16": ("Wonderful!", PRINCESS),
    "s17": ("Thank you!", PRINCESS),
    "s18": ("Hooray!", PRINCESS),
    "s19": ("Oh my!", PRINCESS),
    "show_i'm_the_princess": ("I'm the princess!", PRINCESS),
    "show_please_thake_a_picture_for_me": ("Please take a picture for me!", PRINCESS),
    "show_boy_this_dress_suits_you_very_fine": ("This dress suits you very fine.", PRINCE),
    "show_boy_it's_my_distinguished_honor_to_meet_you":
        ("It's my distinguished honor to meet you.", PRINCE),
    "show_boy_may_i_have_this_honor_to_invite_you_for_a_dance":
        ("May I have this honor to invite you for a dance?", PRINCE),
    "show_boy_yes_your_highness": ("Yes, your highness.", PRINCE),
    "show_boy_you_look_so_fantastic": ("You look so fantastic!", PRINCE),
    "course_game001_1": ("Put every piece back in its place before the time runs out!", PRINCESS),
    "course_game002": ("Remember where the crowns and gems are!", PRINCESS),
    "course_game002_2": ("Open the boxes to find them. Watch out for the bugs!", PRINCESS),
    "course_game003_1": ("Tap the bugs when they pop out of the holes!", PRINCESS),
    "course_game003_2": ("Don't tap the butterflies!", PRINCESS),
    "course_game004": ("Move the pillow to catch crowns and gems. Avoid the bugs!", PRINCESS),
}


# -- synthesised effects: key -> function(seed) returning samples ----------------
def _chime(notes, step=0.07, length=0.35, shape="bell", volume=0.5):
    out = []
    for i, n in enumerate(notes):
        S.mix(out, S.tone(S.note_freq(n), length, volume, shape, decay=7), i * step)
    return out


def fx_button(seed):
    return S.tone(880, 0.09, 0.6, "sine", decay=25, freq_end=1320)


def fx_click(seed):
    return S.mix(S.tone(2000, 0.03, 0.5, "square", decay=80), S.noise(0.02, seed, 0.3), 0)


def fx_close(seed):
    return S.tone(900, 0.14, 0.55, "triangle", decay=14, freq_end=420)


def fx_scroll(seed):
    return S.envelope(S.noise(0.22, seed, 0.45, smooth=0.7), 0.08, 0.12)


def fx_selected(seed):
    return _chime([76, 83, 88])


def fx_sparkle(seed):
    return _chime([84, 88, 91, 96, 100], step=0.05, length=0.4, volume=0.35)


def fx_drip(seed):
    return S.mix(S.tone(600, 0.12, 0.6, "sine", decay=30, freq_end=1500), S.silence(0.1), 0.12)


def fx_foam(seed):
    out = S.noise(0.8, seed, 0.35, smooth=0.5)
    return S.tremolo(out, 9, 0.6)


def fx_snip(seed):
    return S.mix(S.noise(0.05, seed, 0.6, decay=40), S.tone(3200, 0.04, 0.3, decay=60), 0.02)


def fx_massage(seed):
    return S.tremolo(S.tone(110, 0.9, 0.5, "triangle"), 14, 0.5)


def fx_bubbles(seed):
    out = []
    import random
    rng = random.Random(seed)
    for i in range(9):
        f = rng.uniform(500, 1100)
        S.mix(out, S.tone(f, 0.07, 0.35, "sine", decay=30, freq_end=f * 1.8), i * 0.08)
    return out


def fx_shower(seed):
    return S.envelope(S.noise(1.2, seed, 0.4, smooth=0.2), 0.05, 0.2)


def fx_steam(seed):
    return S.envelope(S.noise(1.0, seed, 0.35, smooth=0.05), 0.2, 0.4)


def fx_dryer(seed):
    out = S.noise(1.2, seed, 0.3, smooth=0.6)
    return S.mix(out, S.tone(180, 1.2, 0.25, "square"), 0, 0.5)


def fx_shutter(seed):
    out = S.noise(0.05, seed, 0.6, decay=50)
    return S.mix(out, S.noise(0.06, seed + 1, 0.5, decay=40), 0.09)


def fx_fire(seed):
    import random
    rng = random.Random(seed)
    out = S.noise(1.5, seed, 0.12, smooth=0.8)
    for _ in range(14):
        S.mix(out, S.noise(0.02, rng.randrange(1 << 30), 0.6, decay=120), rng.uniform(0, 1.45))
    return out


def fx_right(seed):
    return _chime([79, 84], step=0.1, length=0.4)


def fx_wrong(seed):
    return S.mix(S.tone(160, 0.18, 0.5, "square"), S.tone(120, 0.25, 0.5, "square"), 0.2)


def fx_drop(seed):
    return S.tone(220, 0.18, 0.7, "sine", decay=18, freq_end=70)


def fx_success(seed):
    return _chime([72, 76, 79, 84, 84], step=0.12, length=0.5, shape="triangle")


def fx_fail(seed):
    return _chime([67, 64, 60, 55], step=0.18, length=0.4, shape="triangle")


def fx_tick(seed):
    return S.tone(1500, 0.05, 0.5, "triangle", decay=60)


def fx_tock(seed):
    return S.tone(700, 0.08, 0.6, "triangle", decay=40, freq_end=500)


def fx_splash(seed):
    out = S.noise(0.9, seed, 0.6, smooth=0.3, decay=4)
    return S.mix(out, S.tone(300, 0.3, 0.3, decay=10, freq_end=90), 0)


def fx_fireworks(seed):
    out = S.noise(0.4, seed, 0.8, smooth=0.85, decay=8)
    S.mix(out, S.tone(900, 0.5, 0.25, freq_end=200), 0)
    return S.mix(out, fx_sparkle(seed), 0.35)


EFFECTS = {
    "button": fx_button, "camera": fx_shutter, "close": fx_close, "scroll": fx_scroll,
    "selected": fx_selected, "spa_essence": fx_drip, "spa_facial_cleanser": fx_foam,
    "spa_forceps": fx_snip, "spa_glitter": fx_sparkle, "spa_massage": fx_massage,
    "spa_shampoo": fx_bubbles, "spa_shower": fx_shower, "spa_steam": fx_steam, "click": fx_click,
    "dryer": fx_dryer, "camera1": fx_shutter, "camera2": fx_shutter, "camera3": fx_shutter,
    "show_firePlace": fx_fire, "spa_flower": fx_sparkle, "game003wrong": fx_wrong,
    "game003right": fx_right, "game002wrong": fx_wrong, "game002right": fx_right,
    "game004drop": fx_drop, "game004right": fx_right, "game004wrong": fx_wrong,
    "success": fx_success, "fail": fx_fail, "jigsaw_touchEnd": fx_tock,
    "jigsaw_touchAble": fx_tick, "show_deck_diving": fx_splash,
    "show_deck_fireworks": fx_fireworks, "game001_win_star": fx_sparkle,
}

# The catalogue in its registration order; camera is the one WAV.
CATALOGUE = (
    ["button", "camera", "close", "scroll", "selected", "spa_essence", "spa_facial_cleanser",
     "spa_forceps", "spa_glitter", "spa_massage", "spa_shampoo", "spa_shower", "spa_steam",
     "click", "dryer", "camera1", "camera2", "camera3", "show_firePlace",
     "street_wowallthethings", "street_ilovethis", "street_Oh_its_so_crowded",
     "party_icandothebest", "party_thisismy", "stage_ifeelmydancesteps", "stage_wowthereare",
     "classRoom_ireallyexpect", "classRoom_doyouthink", "makeUp_ohcanyoumake",
     "makeUp_hahaplesasedesign", "spa_ohitsjusttime", "spa_ifeelabit", "spa_thanks",
     "dressUp_theballetdress", "dressUp_ohhurryup", "dressUp_what_a_nice_dress",
     "makeUp_hmmmmm", "spa_flower"]
    + ["s%d" % i for i in range(1, 20)]
    + ["game003wrong", "game003right", "game002wrong", "game002right", "game004drop",
       "game004right", "game004wrong", "success", "fail", "jigsaw_touchEnd",
       "jigsaw_touchAble", "show_i'm_the_princess", "show_please_thake_a_picture_for_me",
       "show_deck_diving", "show_deck_fireworks", "show_boy_this_dress_suits_you_very_fine",
       "show_boy_it's_my_distinguished_honor_to_meet_you",
       "show_boy_may_i_have_this_honor_to_invite_you_for_a_dance",
       "show_boy_yes_your_highness", "show_boy_you_look_so_fantastic", "course_game001_1",
       "course_game002_2", "course_game002", "course_game003_1", "course_game003_2",
       "course_game004", "game001_win_star"])


def sound_file(key):
    return "sound/%s.%s" % (key, "wav" if key == "camera" else "mp3")


def render_effect(path, key, seed):
    S.write_sound(path, EFFECTS[key](seed), bitrate=64)


def render_voice(path, text, voice):
    name, pitch, speed = voice
    S.speak(path, text, name, pitch, speed)


# -- tunes ---------------------------------------------------------------------------
# (tempo in beats per minute, root note, melody as (scale degree or None, beats)).
MAJOR = [0, 2, 4, 5, 7, 9, 11, 12, 14, 16]
TUNES = {
    1: (112, 67, [(0, 1), (2, 1), (4, 1), (7, 1), (5, 1), (4, 1), (2, 2),
                  (3, 1), (5, 1), (4, 1), (2, 1), (1, 1), (2, 1), (0, 2)]),
    2: (126, 65, [(4, 0.5), (4, 0.5), (5, 1), (4, 1), (2, 1), (0, 1), (2, 1), (4, 2),
                  (5, 1), (7, 1), (5, 1), (4, 1), (2, 1), (1, 1), (0, 2)]),
    3: (100, 62, [(0, 1.5), (4, 0.5), (7, 2), (6, 1), (4, 1), (5, 2),
                  (4, 1), (2, 1), (3, 1), (1, 1), (0, 2)]),
    4: (132, 69, [(0, 0.5), (2, 0.5), (4, 0.5), (2, 0.5), (7, 1), (4, 1), (5, 0.5), (4, 0.5),
                  (2, 0.5), (0, 0.5), (1, 2), (2, 0.5), (4, 0.5), (5, 0.5), (4, 0.5),
                  (2, 1), (1, 1), (0, 2)]),
    5: (92, 60, [(4, 1), (7, 1), (9, 2), (7, 1), (5, 1), (4, 2),
                 (2, 1), (4, 1), (5, 1), (2, 1), (0, 4)]),
    6: (120, 64, [(0, 1), (4, 1), (7, 1), (4, 1), (5, 1), (9, 1), (7, 2),
                  (5, 1), (4, 1), (2, 1), (4, 1), (0, 4)]),
    7: (144, 67, [(0, 0.5), (0, 0.5), (4, 0.5), (4, 0.5), (7, 0.5), (7, 0.5), (4, 1),
                  (5, 0.5), (5, 0.5), (2, 0.5), (2, 0.5), (1, 0.5), (1, 0.5), (0, 1),
                  (4, 0.5), (5, 0.5), (7, 0.5), (5, 0.5), (4, 0.5), (2, 0.5), (0, 1),
                  (2, 0.5), (4, 0.5), (2, 0.5), (1, 0.5), (0, 2)]),
}


def render_tune(path, number):
    tempo, root, melody = TUNES[number]
    beat = 60.0 / tempo
    total_beats = sum(b for _, b in melody)
    bars = -(-total_beats // 4)  # whole bars, so the loop keeps the beat
    length = bars * 4 * beat
    out = S.silence(length)
    t = 0.0
    for degree, beats in melody:
        if degree is not None:
            S.mix(out, S.tone(S.note_freq(root + MAJOR[degree]), beats * beat * 0.95, 0.35,
                              "triangle", decay=1.5, vibrato=5), t)
        t += beats * beat
    # Bass on every beat: root, fifth, sixth, fourth (a I-V-vi-IV walk, one chord a bar).
    chords = [0, 7, 9, 5]
    for b in range(int(bars * 4)):
        chord = chords[(b // 4) % 4]
        S.mix(out, S.tone(S.note_freq(root - 24 + chord), beat * 0.8, 0.3, "sine", decay=3), b * beat)
        if b % 2 == 1:
            S.mix(out, S.noise(0.05, b, 0.12, decay=60), b * beat)
    del out[int(length * S.RATE):]  # nothing rings past the loop point
    S.envelope(out, 0.01, 0.03)
    S.write_sound(path, out, bitrate=64)


def generate(ctx):
    for key in CATALOGUE:
        rel = sound_file(key)
        if key in VOICES:
            text, voice = VOICES[key]
            ctx.task(rel, render_voice, text, voice, cost=2)
        else:
            ctx.task(rel, render_effect, key, seed_for(rel), cost=2)
    for n in sorted(TUNES):
        ctx.task("sound/background%d.mp3" % n, render_tune, n, cost=12)
