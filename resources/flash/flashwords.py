"""The 74 flash-word templates. One piece of script serves them all: it offers
"addText" to the container (the text with its lines joined by "^", the area's width
and height, the font family, the width of one full-width character as the size, the
colour, bold, italic and underline, all joined by "`"), shows the lines one after
another in the middle of the area, and calls "lineShown" back once a line has been
shown. Each line enters, holds and leaves; the effects differ only in the parameters
of that motion, set before the shared script runs.

The words are device text, which a player draws only upright and unmirrored: each
character has a text field of its own, and a line turns or mirrors by moving its
characters to where the turned or mirrored line puts them, each upright, narrowed or
flattened by the line's scale."""

import swf
from swf import And, Cond, Function, New, Not, Or, Script, Var, eq

STAGE_W, STAGE_H = 1000, 500  # the flash-word control
FRAME_RATE = 25
SHADOW_DEPTHS = 500000  # a line's shadow fields below it, one depth each character

# Motion parameters and their defaults. Entry from F*, exit to T*: offsets X, Y in
# area widths and heights from the middle, scales S (across) and SY (down; negative:
# mirrored), rotation R in degrees, opacity A in percent. EASE of the entry: 0 even,
# 1 slowing, 2 overshooting, 3 bouncing. CIRCLE: turns the entry's path makes around
# the middle. LAG: the characters come in one after another, each from (FX, FY), the
# last this many entry lengths after the first. While held: WAVE (up and down, in
# area heights), SHAKE (pixels), PULSE (scale), FLIP (turning about the vertical),
# BLINK (period in frames), RAINBOW (colours cycling), HOP (bouncing up, in area
# heights). SHADOW: a half-transparent copy that far off. MASK of the entry: 1 wipe
# to the right, 2 wipe down, 3 blinds across, 4 blinds down, 5 opening from the
# middle sideways, 6 upwards and downwards, 7 both.
DEFAULTS = dict(IN=12, HOLD=25, OUT=10, FX=0, FY=0, FS=1, FSY=None, FR=0, FA=100, TX=0, TY=0,
                TS=1, TSY=None, TR=0, TA=100, EASE=1, WAVE=0, SHAKE=0, PULSE=0, FLIP=0,
                BLINK=0, RAINBOW=0, HOP=0, CIRCLE=0, LAG=0, SHADOW=0,
                MASK=0)

EFFECTS = [
    dict(FS=0.2, SHADOW=3),                                   # 3D
    dict(FS=-1, FLIP=1, WAVE=0.1),                            # DNA
    dict(FA=0, FS=1.6, PULSE=0.08, SHADOW=2),                 # Nimbus
    dict(FS=3, FA=0, TS=3, TA=0),                             # Radiation
    dict(FY=-1, EASE=3),                                      # Rebound
    dict(MASK=2, FR=-10, IN=20),                              # Tilt down reveal
    dict(FY=-1, TY=1),                                        # Fall
    dict(FY=-1, FR=-90, EASE=3, RAINBOW=1),                   # Falling stars
    dict(FY=-0.8, FA=0, WAVE=0.04, SHAKE=1, TY=0.8, TA=0),    # Snow
    dict(FS=0, FSY=1, EASE=2),                                # Stretch
    dict(FSY=0, EASE=2),                                      # Extend
    dict(MASK=1, EASE=0, IN=25),                              # Optical scan
    dict(FX=1, TX=-1, EASE=0),                                # Bulletin
    dict(MASK=5, TS=2, TA=0),                                 # Separate
    dict(FR=180, FS=0.2, TA=0),                               # Half turn, reveal and fade
    dict(FS=0, EASE=2, SHADOW=2),                             # Overlay pop-up
    dict(FX=-1, TX=1),                                        # Move right
    dict(FY=1, FS=0.5, FA=0, TY=-1, TS=1.5, TA=0),            # Blow upwards
    dict(FY=-1, FS=0.5, FA=0, TY=1, TS=1.5, TA=0),            # Blow downwards
    dict(MASK=2, EASE=0, IN=25),                              # Scan down
    dict(FX=1, FS=2, FSY=1),                                  # Drag left
    dict(MASK=6, FSY=0),                                      # Vertical merge
    dict(MASK=6, TSY=0),                                      # Vertical open
    dict(BLINK=4, RAINBOW=1),                                 # City lights
    dict(FS=4, FA=0, PULSE=0.15),                             # Multiple zoom
    dict(PULSE=0.3),                                          # Size change
    dict(FX=1, FY=-1, FR=45, LAG=1, IN=20),                   # Letters fly in
    dict(FX=-1, FY=-1, TX=1, TY=1),                           # Diagonal
    dict(FA=0, IN=20, TA=0),                                  # Screen fade in
    dict(FX=1, TX=-1),                                        # Move left
    dict(RAINBOW=1, WAVE=0.05),                               # Rainbow
    dict(SHADOW=4, FX=-0.5, FA=0),                            # Shadow
    dict(BLINK=2, IN=2),                                      # Quick flash
    dict(FX=-1, FS=3, FSY=1),                                 # Pull
    dict(SHAKE=3),                                            # Vibrate
    dict(FS=0),                                               # Zoom in
    dict(FS=0, FA=0, TS=3, TA=0),                             # Zoom in and fade
    dict(FR=-360),                                            # Rotate
    dict(FR=720, FS=0),                                       # Spin in
    dict(FA=0, PULSE=0.1, RAINBOW=1, BLINK=6),                # Starlight
    dict(MASK=5, FS=0, FSY=1),                                # Horizontal merge
    dict(MASK=5, TS=0, TSY=1),                                # Horizontal open
    dict(WAVE=0.15),                                          # Wave
    dict(FS=0.5, PULSE=0.1, WAVE=0.05),                       # Ripple
    dict(FY=1, FS=0.3, EASE=2, PULSE=0.1),                    # Bubbles
    dict(FY=0.5, FA=0, WAVE=0.08),                            # Float
    dict(FA=0, TA=0, IN=20, OUT=20),                          # Fade in and out
    dict(FA=0, RAINBOW=1),                                    # Gradient
    dict(FY=0.5, FSY=0, SHAKE=1, RAINBOW=1),                  # Flame
    dict(FS=0, EASE=2, TS=3, TA=0, RAINBOW=1),                # Fireworks
    dict(FS=0.5, FA=0, TS=5, TA=0, OUT=8),                    # Explode
    dict(CIRCLE=1, FX=0.6, IN=25),                            # Orbit
    dict(MASK=3, IN=20),                                      # Blinds
    dict(MASK=4, IN=20),                                      # Bricks
    dict(FX=-1, SHADOW=-6),                                   # Motion blur
    dict(FS=4, FA=0),                                         # Zoom out
    dict(FS=0.2, FSY=2),                                      # Scale
    dict(FSY=-1),                                             # Flip
    dict(MASK=7, IN=20),                                      # Spotlight
    dict(FY=-1, FR=60, FX=0.3, WAVE=0.05),                    # Falling leaves
    dict(CIRCLE=2, FR=720, FS=0, FX=0.5, FY=0.5, IN=25),      # Spiral
    dict(FY=-1, EASE=3, HOP=0.15),                            # Bounce
    dict(FY=0.5, EASE=2, WAVE=0.2),                           # Jump
    dict(MASK=1, EASE=0, IN=30),                              # Letter by letter
    dict(FSY=-1, FLIP=1),                                     # Mirror
    dict(BLINK=3, SHAKE=2, IN=1),                             # Lightning
    dict(BLINK=6),                                            # Blink
    dict(RAINBOW=1, SHAKE=2, FA=0),                           # Random letters
    dict(FY=-1, TY=1, FA=50, EASE=0),                         # Raindrops
    dict(SHAKE=5),                                            # Shake
    dict(FX=0.5, FY=0.2, FA=0, TX=-0.5, TY=-0.2, TA=0),       # Drift
    dict(FX=-1.5, FS=2),                                      # Fly in
    dict(FA=0, TX=1.5, TS=2, TA=0),                           # Fly out
    dict(MASK=4, FA=0, IN=20),                                # Mosaic
]
assert len(EFFECTS) == 74
# One motion per effect: no two effects share their parameters.
assert len({tuple(sorted(dict(DEFAULTS, **effect).items())) for effect in EFFECTS}) == 74

RAINBOW_COLOURS = [0xFF0000, 0xFF8000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x4080FF, 0xFF00FF]


def parameters(effect):
    values = dict(DEFAULTS, **effect)
    values["FSY"] = values["FS"] if values["FSY"] is None else values["FSY"]
    values["TSY"] = values["TS"] if values["TSY"] is None else values["TSY"]
    script = Script()
    for name in sorted(values):
        script.set(name, values[name])
    return script


def lerp(a, b, u):
    return a + (b - a) * u


def ease(p):
    """The entry's progress at p (0 to 1) for the effect's EASE."""
    pi = Var("Math").PI
    slowing = p * (2 - p)
    overshoot = slowing + Var("Math").sin(pi * p) * 0.5
    bounce = 1 - Var("Math").abs(Var("Math").cos(pi * p * 1.5)) * (1 - p)
    return Cond(eq(Var("EASE"), 0), p, Cond(eq(Var("EASE"), 1), slowing,
                                            Cond(eq(Var("EASE"), 2), overshoot, bounce)))


def place(clip, x, y, sx, sy, rotation, alpha):
    script = Script()
    script.set(clip._x, Var("W") / 2 + x * Var("W"))
    script.set(clip._y, Var("H") / 2 + y * Var("H"))
    script.do(Var("turn")(clip, sx, sy, rotation))
    script.set(clip._alpha, alpha)
    return script


def turn_function():
    """turn(h, sx, sy, r): puts the characters of line h where the line scaled by sx
    across and sy down (negative: mirrored) and turned by r degrees has them, each
    moved by its own offset (lx, ly) on the way in."""
    h, k, g, math = Var("h"), Var("k"), Var("g"), Var("Math")
    body = Script()
    angle = Var("r") * math.PI / 180
    body.local("c", math.cos(angle))
    body.local("s", math.sin(angle))
    body.local("ax", math.abs(Var("sx")))
    body.local("ay", math.abs(Var("sy")))
    body.local("k", 0)
    one = Script()
    one.local("g", h.glyphs[k])
    one.local("px", g.cx * Var("sx") + g.dx + g.lx)
    one.local("py", g.dy + g.ly)
    one.set(g._xscale, Var("ax") * 100)
    one.set(g._yscale, Var("ay") * 100)
    one.set(g._x, Var("px") * Var("c") - Var("py") * Var("s") - g.w * Var("ax") / 2)
    one.set(g._y, Var("px") * Var("s") + Var("py") * Var("c") - g.h * Var("ay") / 2)
    one.local("k", k + 1)
    body.loop(k < h.glyphs.length, one)
    return Function(["h", "sx", "sy", "r"], body)


def box(m, x, y, w, h):
    script = Script()
    script.do(m.moveTo(x, y))
    script.do(m.lineTo(x + w, y))
    script.do(m.lineTo(x + w, y + h))
    script.do(m.lineTo(x, y + h))
    script.do(m.lineTo(x, y))
    return script


def mask_function():
    """cover(u): the mask of the line's box at entry progress u."""
    m, u = Var("_root").veil, Var("u")
    x, y, w, h = Var("BX"), Var("BY"), Var("BW"), Var("BH")
    body = Script()
    body.do(m.clear())
    body.do(m.beginFill(0xFFFFFF, 100))
    kinds = [
        box(m, x, y, w * u, h),
        box(m, x, y, w, h * u),
        None,
        None,
        box(m, x + w / 2 * (1 - u), y, w * u, h),
        box(m, x, y + h / 2 * (1 - u), w, h * u),
        box(m, x + w / 2 * (1 - u), y + h / 2 * (1 - u), w * u, h * u),
    ]
    for kind, strips in ((3, False), (4, True)):
        strip = Script()
        k = Var("k")
        if strips:
            strip.parts += box(m, x + k * w / 8, y, w / 8 * u, h).parts
        else:
            strip.parts += box(m, x, y + k * h / 8, w, h / 8 * u).parts
        strip.local("k", k + 1)
        loop = Script()
        loop.local("k", 0)
        loop.loop(k < 8, strip)
        kinds[kind - 1] = loop
    for kind, script in enumerate(kinds, start=1):
        body.when(eq(Var("MASK"), kind), script)
    body.do(m.endFill())
    return Function(["u"], body)


# Marks drawn on the character before them, which keep its text field: combining
# diacritics, Arabic vowel signs, and the second half of a surrogate pair.
JOINING_RANGES = [(0x0300, 0x036F), (0x064B, 0x065F), (0x0670, 0x0670), (0xDC00, 0xDFFF)]


def joins_previous(code):
    test = None
    for low, high in JOINING_RANGES:
        inside = Cond(code < low, False, Not(code > high))
        test = inside if test is None else Cond(inside, True, test)
    return test


def glyph_function():
    """glyph(h, piece, k, offset): a text field of line h at depth k showing piece in
    the item's format, offset pixels right and down; added to h.glyphs."""
    h, g = Var("h"), Var("g")
    body = Script()
    body.do(h.createTextField("g" + Var("k"), Var("k"), 0, 0, 10, 10))
    body.local("g", h["g" + Var("k")])
    body.set(g.autoSize, "left")
    body.set(g.selectable, False)
    body.set(g.text, Var("piece"))
    body.do(g.setTextFormat(Var("format")))
    body.set(g.w, g._width)
    body.set(g.h, g._height)
    body.set(g.dx, Var("offset"))
    body.set(g.dy, Var("offset"))
    body.set(g.lx, Cond(Var("LAG"), Var("FX") * Var("W"), 0))
    body.set(g.ly, Cond(Var("LAG"), Var("FY") * Var("H"), 0))
    body.do(h.glyphs.push(g))
    body.ret(g)
    return Function(["h", "piece", "k", "offset"], body)


def split_function():
    """split(h, text): the characters of text as text fields of line h, each with its
    centre cx across from the line's middle, a shadow's fields below them; gives the
    line's width."""
    h, text, i, n, x = Var("h"), Var("text"), Var("i"), Var("n"), Var("x")
    g, s, k = Var("g"), Var("s"), Var("k")
    body = Script()
    body.set(h.glyphs, New("Array"))
    body.local("i", 0)
    body.local("x", 0)
    character = Script()
    character.local("n", 1)
    marks = Script()
    marks.local("n", n + 1)
    character.loop(And(i + n < text.length, joins_previous(text.charCodeAt(i + n))), marks)
    character.local("piece", text.substr(i, n))
    character.local("g", Var("glyph")(h, Var("piece"), SHADOW_DEPTHS + 1 + i, 0))
    character.local("s", Var("glyph")(h, Var("piece"), 1 + i, Var("SHADOW")))
    character.set(s._visible, Not(eq(Var("SHADOW"), 0)))
    character.set(s._alpha, 45)
    character.set(g.cx, x + g.w / 2 - 2)  # a field keeps 2 pixels clear on each side
    character.set(s.cx, g.cx)
    character.local("x", x + g.w - 4)
    character.local("i", i + n)
    body.loop(i < text.length, character)
    body.local("k", 0)
    centre = Script()
    centre.set(h.glyphs[k].cx, h.glyphs[k].cx - x / 2)
    centre.local("k", k + 1)
    body.loop(k < h.glyphs.length, centre)
    body.ret(x)
    return Function(["h", "text"], body)


def show_function():
    """show(): puts the current line in the middle of the area and starts its motion."""
    root = Var("_root")
    body = Script()
    body.do(root.line.removeMovieClip())
    body.do(root.veil.removeMovieClip())
    body.local("h", root.createEmptyMovieClip("line", 10))
    h = Var("h")
    body.set("BW", Var("split")(h, Var("lines")[Var("index")]) + 8)
    body.set("BH", Cond(h.glyphs.length, h.glyphs[0].h, 0) + 8)
    body.set("BX", (Var("W") - Var("BW")) / 2)
    body.set("BY", (Var("H") - Var("BH")) / 2)
    masked = Script()
    masked.do(root.createEmptyMovieClip("veil", 11))
    masked.do(Var("cover")(0))
    masked.do(h.setMask(root.veil))
    body.when(Var("MASK") > 0, masked)
    body.set(h.t, 0)
    body.parts += place(h, Cond(Var("LAG"), 0, Var("FX")), Cond(Var("LAG"), 0, Var("FY")),
                        Var("FS"), Var("FSY"), Var("FR"), Var("FA")).parts
    body.set(h.onEnterFrame, Var("step"))
    return Function([], body)


def step_function():
    """step(): one frame of the line's motion; `this` is the line's clip."""
    h, t, q = Var("this"), Var("t"), Var("q")
    IN, HOLD, OUT = Var("IN"), Var("HOLD"), Var("OUT")
    math = Var("Math")
    body = Script()
    body.set(h.t, h.t + 1)
    body.local("t", h.t)
    entry = Script()
    entry.local("u", Var("ease")(t / IN))
    # The path from (FX, FY) to the middle, turned CIRCLE times around it on the way.
    entry.local("a", Var("CIRCLE") * 2 * math.PI * (1 - Var("u")))
    entry.local("ox", Cond(Var("LAG"), 0, lerp(Var("FX"), 0, Var("u"))))
    entry.local("oy", Cond(Var("LAG"), 0, lerp(Var("FY"), 0, Var("u"))))
    entry.when(Var("LAG"), _call_lag(t / IN))
    entry.parts += place(h, Var("ox") * math.cos(Var("a")) - Var("oy") * math.sin(Var("a")),
                         Var("ox") * math.sin(Var("a")) + Var("oy") * math.cos(Var("a")),
                         lerp(Var("FS"), 1, Var("u")), lerp(Var("FSY"), 1, Var("u")),
                         lerp(Var("FR"), 0, Var("u")), lerp(Var("FA"), 100, Var("u"))).parts
    entry.when(Var("MASK") > 0, _call_cover(Var("u")))
    hold = Script()
    hold.local("q", t - IN)
    scale = 1 + Var("PULSE") * math.sin(q * 0.3)
    hold.parts += place(h, Var("SHAKE") * math.sin(q * 2.1) / Var("W"),
                        Var("WAVE") * math.sin(q * 0.35) - Var("HOP") * math.abs(math.sin(q * 0.3)),
                        scale * Cond(
                            Var("FLIP"), math.cos(q * 0.3), 1), scale, 0, 100).parts
    hold.set(h._visible, Or(eq(Var("BLINK"), 0),
                            eq(math.floor(q / Cond(Var("BLINK"), Var("BLINK"), 1)) % 2, 0)))
    hold.when(Var("MASK") > 0, _call_cover(1))
    leave = Script()
    leave.local("q", (t - IN - HOLD) / OUT)
    leave.local("q", q * q)
    leave.set(h._visible, True)
    leave.parts += place(h, lerp(0, Var("TX"), q), lerp(0, Var("TY"), q), lerp(1, Var("TS"), q),
                         lerp(1, Var("TSY"), q), lerp(0, Var("TR"), q),
                         lerp(100, Var("TA"), q)).parts
    done = Script()
    done.do(Var("flash").external.ExternalInterface.call("lineShown", Var("index")))
    done.set("index", (Var("index") + 1) % Var("lines").length)
    done.do(Var("show")())
    moving = Script()
    moving.when(t <= IN + HOLD + OUT, leave, done)
    holding = Script()
    holding.when(t <= IN + HOLD, hold, moving)
    body.when(t <= IN, entry, holding)
    rainbow = Script()
    rainbow.local("k", 0)
    tint = Script()
    tint.set(h.glyphs[Var("k")].textColor,
             Var("colours")[math.floor(t / 3) % len(RAINBOW_COLOURS)])
    tint.local("k", Var("k") + 1)
    rainbow.loop(Var("k") < h.glyphs.length, tint)
    body.when(Var("RAINBOW"), rainbow)
    return Function([], body)


def lag_function():
    """lag(h, p): each character of line h at its own entry progress for the line's
    progress p, later the further along the line it stands."""
    h, k, v, math = Var("h"), Var("k"), Var("v"), Var("Math")
    body = Script()
    body.local("last", math.max(1, h.glyphs.length / 2 - 1))  # a shadow field each
    body.local("k", 0)
    one = Script()
    one.local("v", Var("p") * (1 + Var("LAG")) - Var("LAG") * math.floor(k / 2) / Var("last"))
    one.local("v", Var("ease")(math.min(1, math.max(0, v))))
    one.set(h.glyphs[k].lx, Var("FX") * Var("W") * (1 - v))
    one.set(h.glyphs[k].ly, Var("FY") * Var("H") * (1 - v))
    one.local("k", k + 1)
    body.loop(k < h.glyphs.length, one)
    return Function(["h", "p"], body)


def _call_lag(p):
    script = Script()
    script.do(Var("lag")(Var("this"), p))
    return script


def _call_cover(u):
    script = Script()
    script.do(Var("cover")(u))
    return script


def add_text_function():
    """addText(s): takes the words and their style and starts the first line."""
    p = Var("p")
    body = Script()
    body.local("p", Var("s").split("`"))
    body.set("lines", p[0].split("^"))
    body.set("W", Var("Number")(p[1]))
    body.set("H", Var("Number")(p[2]))
    body.set("format", New("TextFormat"))
    fmt = Var("format")
    body.set(fmt.font, p[3])
    body.set(fmt.size, Var("Math").max(8, Var("Number")(p[4])))
    body.set(fmt.color, Var("parseInt")(p[9].substr(2), 16))
    body.set(fmt.bold, eq(p[13], "true"))
    body.set(fmt.italic, eq(p[14], "true"))
    body.set(fmt.underline, eq(p[15], "true"))
    body.set("index", 0)
    body.do(Var("show")())
    body.ret(True)
    return Function(["s"], body)


def template(effect):
    script = parameters(effect)
    script.stop()
    # The shared state lives on the main timeline, where every function finds it.
    for name in ("W", "H", "lines", "format", "index", "BX", "BY", "BW", "BH"):
        script.set(name, 0)
    script.set("colours", New("Array", *RAINBOW_COLOURS))
    script.set("ease", Function(["p"], _returning(ease(Var("p")))))
    script.set("cover", mask_function())
    script.set("turn", turn_function())
    script.set("lag", lag_function())
    script.set("glyph", glyph_function())
    script.set("split", split_function())
    script.set("show", show_function())
    script.set("step", step_function())
    script.do(Var("flash").external.ExternalInterface.addCallback("addText", None,
                                                                  add_text_function()))
    tags = [swf.do_action(script), swf.show_frame()]
    return swf.movie(STAGE_W, STAGE_H, FRAME_RATE, 1, tags)


def _returning(expr):
    script = Script()
    script.ret(expr)
    return script
