// dusk.frag — the dusk overlay (src/screens/dusk.cpp), drawn twice over the
// picture: glow = 0 multiplies the picture by the result (darkness toward
// the night tint, tinted where lights shine), glow = 1 adds the result (a
// faint night haze in the dark, the brightening part of strong lights).
//
// Everything is worked out once per block of pix × pix pixels, at the
// block's centre, so the darkness and the light pools keep the art's grid.
// On the field a block is one texel of the art-resolution world. The
// overlay is drawn tile by tile, and "lights" holds only the lights that
// reach the tile being drawn, so the loop below is short or empty.
uniform float pix;          // block size, the overlay's own pixels
uniform vec3 night;         // the night tint's colour
uniform float grey;         // the night tint's strength (its alpha)
uniform vec2 rect_size;     // the overlay's size
uniform int count;          // lights in use
uniform vec4 lights[48];    // x, y, radius, strength, in the overlay's units
uniform vec4 colors[48];    // r, g, b, 1
uniform int glow;

vec4 shade() {
    float p = max(pix, 1.0);
    vec2 cell = floor(min(v_local, rect_size - 0.5) / p);
    vec2 at = (cell + 0.5) * p;

    float lift = 0.0;   // how much of the darkness the lights take away
    vec3 tint = vec3(0.0);
    float weight = 0.0;
    for (int i = 0; i < 48; ++i) {
        if (i >= count) break;
        vec4 l = lights[i];
        if (l.z <= 0.0 || l.w <= 0.0) continue;
        float d = distance(at, l.xy) / l.z;
        if (d >= 1.0) continue;
        // Full light in the inner 40 % of the radius, then a soft edge.
        float n = clamp((1.0 - d) / 0.6, 0.0, 1.0);
        float a = clamp(l.w, 0.0, 1.0) * n * n * (3.0 - 2.0 * n);
        lift = lift + a - lift * a;   // pools overlap without burning out
        tint += colors[i].rgb * a;
        weight += a;
    }
    // A few steps of light, like rings of a lantern in pixel art.
    lift = floor(lift * 10.0 + 0.5) / 10.0;
    vec3 lc = weight > 0.0 ? tint / weight : vec3(1.0);

    // Tiles that no light reaches get this dark and the haze below as flat
    // fills from dusk.cpp instead: keep the two in step.
    vec3 dark = night * (1.0 - 0.5 * grey);
    if (glow == 0) {
        vec3 f = mix(dark, min(lc, vec3(1.0)), lift);
        return vec4(f, v_color.a);
    }
    vec3 haze = night * grey * 0.15 * (1.0 - lift);
    vec3 bright = max(lc - vec3(1.0), vec3(0.0)) * lift * 0.3;
    return vec4((haze + bright) * v_color.a, 1.0);
}
