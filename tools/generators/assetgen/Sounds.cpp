// Every clip the game plays, synthesised: the sound-effect player's 30 clips,
// the button click, the reward-animation effects and two music loops.

#include <string>
#include <vector>

#include "Art.h"

namespace assetgen {

namespace {

// The decay is a time constant, not a duration: the level falls to about 37% after that many
// seconds. The 2 ms attack and 20 ms release keep the ends from clicking.
Env Pluck(float decay) { return {0.002f, decay, 0.02f}; }
// A decay of 0 switches that stage off in EnvAt, so the level holds steady between attack and
// release.
Env Pad(float attack, float release) { return {attack, 0.0f, release}; }

// A short run of notes, one after another.
void Arpeggio(Clip& c, float start, float step, const std::vector<int>& notes, Wave w, float amp, float decay)
{
    for (size_t i = 0; i < notes.size(); ++i) {
        float t = start + step * static_cast<float>(i);
        float f = NoteHz(notes[i]);
        // After four time constants a note is down to about 2%, so it can stop there. The second
        // limit keeps it inside the clip, letting the release finish before the samples run out. A
        // start beyond the end gives a negative length, for which Tone adds nothing. Notes overlap
        // when decay * 4 exceeds step: with step 0.07 and decay 0.12, a note may ring for 0.48 s
        // over its successors.
        c.Tone(t, std::min(decay * 4, c.Seconds() - t), f, f, w, amp, Pluck(decay));
    }
}

void Bell(Clip& c, float start, int note, float amp, float decay)
{
    float f = NoteHz(note);
    // The modulator runs at 3.5 times the carrier, which is not a whole number, so the partials
    // are inharmonic as in struck metal. The modulation index fades twice as fast as the loudness,
    // so the strike is bright and the tail close to a pure sine.
    c.Fm(start, std::min(decay * 5, c.Seconds() - start), f, 3.5f, 2.5f, decay * 0.5f, amp, Pluck(decay));
}

// A band of noise gives the snap and a sine an octave lower gives it body. For f = 2400 the noise
// falls from 2400 to 1680 Hz and the sine from 1200 to 720 Hz.
Clip Click(float length, float f, uint32_t seed)
{
    Clip c(length);
    c.FilteredNoise(0, length, f, f * 0.7f, 2.5f, 1.0f, Pluck(length * 0.2f), seed);
    c.Tone(0, length, f * 0.5f, f * 0.3f, Wave::Sine, 0.5f, Pluck(length * 0.25f));
    return c;
}

// Layers a darkening rumble, a falling sine thump and a short crack. With body 60 the thump slides
// from 132 to 36 Hz. All layer times except the fixed attacks, releases and the crack's decay
// scale with length.
Clip Explosion(float length, float body, uint32_t seed)
{
    Clip c(length);
    c.LowNoise(0, length, 4000, 200, 1.0f, {0.002f, length * 0.3f, 0.05f}, seed);
    c.Tone(0, length * 0.7f, body * 2.2f, body * 0.6f, Wave::Sine, 0.9f, {0.002f, length * 0.22f, 0.05f});
    // The crack uses seed + 1 so that it does not repeat the random sequence of the rumble.
    c.FilteredNoise(0, length * 0.3f, 2500, 600, 1.5f, 0.5f, Pluck(0.05f), seed + 1);
    return c;
}

// Four bars of I-V-vi-IV with bass, soft chords and a plucked arpeggio; the
// tails fold onto the start, so the loop joins without a seam.
Clip Music(int root, float bpm, bool busy, uint32_t seed)
{
    // The clip length follows from the tempo: at 120 bpm a beat lasts 0.5 s and 16 beats make 8 s;
    // at 96 bpm they make 10 s.
    const float beat = 60.0f / bpm;
    const int bars = 4;
    Clip c(beat * 4 * bars, true);
    // Semitone offsets from root, one row for each bar. The first entry of a row is also the note
    // the bass starts from.
    const int chords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    Noise n(seed);
    for (int rep = 0; rep < 1; ++rep) {
        for (int bar = 0; bar < bars; ++bar) {
            float t0 = (rep * bars + bar) * beat * 4;
            const int* ch = chords[bar];
            for (int k = 0; k < 3; ++k) {
                float f = NoteHz(root + ch[k]);
                // A chord fills its bar exactly, fading in over 0.15 s and out over 0.4 s, so
                // neighbouring chords do not ring into each other.
                c.Tone(t0, beat * 4, f, f, Wave::Triangle, 0.10f, Pad(0.15f, 0.4f));
            }
            for (int b = 0; b < 4; ++b) {
                // The bass alternates between the chord's root, an octave down, and the fifth
                // above it. With root 60 the second bar plays 55, 62, 55, 62.
                float f = NoteHz(root - 12 + ch[0] + (b % 2 == 1 ? 7 : 0));
                c.Tone(t0 + b * beat, beat * 0.9f, f, f, Wave::Sine, 0.32f, {0.005f, beat * 0.8f, 0.05f});
            }
            int steps = busy ? 8 : 4;
            for (int s = 0; s < steps; ++s) {
                // The index cycles through the three chord notes, and the second half of the bar
                // moves up an octave. For root 60 and 8 steps, the first bar plays 72, 76, 79, 72,
                // 88, 91, 84, 88.
                int pick = ch[(s + (rep == 1 && s % 3 == 2 ? 1 : 0)) % 3] + (s >= steps / 2 ? 12 : 0);
                float f = NoteHz(root + 12 + pick);
                float t = t0 + s * beat * 4 / steps;
                // A note lasts 1.5 beats, longer than a step. The last one of the final bar
                // therefore runs past the clip's end, and Add wraps it round to the beginning.
                c.Tone(t, beat * 1.5f, f, f, Wave::Square, 0.05f, Pluck(beat * 0.35f));
            }
            if (busy) {
                for (int b = 0; b < 8; ++b) {
                    float t = t0 + b * beat * 0.5f;
                    // Ticks fall on every half beat, louder on the beat than between. The random
                    // choice of seed varies their texture, yet the pattern is the same on each run
                    // because n starts from a fixed seed.
                    c.FilteredNoise(t, 0.06f, 9000, 7000, 3.0f, b % 2 ? 0.05f : 0.09f, Pluck(0.02f), n.Next() > 0 ? 11u + b : 29u + b);
                }
            }
        }
    }
    // On a looping clip Finish sets the level but applies no end fades, which would be heard as a
    // dip at the joint.
    c.Finish(0.7f);
    return c;
}

}  // namespace

// Each block builds one clip by mixing layers and then hands it to put. Since put rescales the
// whole clip, the amplitudes inside a block only balance its layers against each other; the peak
// passed to put sets the clip's final level. The noise seeds are constants, so repeated runs give
// the same sounds.
void GenerateSounds(Output& out)
{
    // The clip is taken by value because Finish rescales and fades it in place. This has to come
    // after the last layer, as anything added later would escape both the scaling and the fades.
    auto put = [&](const std::string& name, Clip c, float peak, const std::string& role) {
        c.Finish(peak);
        out.Sound(name, c, role);
    };

    // The sound-effect player's clips, one per field.
    {
        Clip c(0.45f);
        Arpeggio(c, 0, 0.07f, {72, 76, 79, 84}, Wave::Triangle, 0.6f, 0.12f);
        // Only 0.17 s remain after 0.28 s, so Bell shortens its usual 0.5 s to fit.
        Bell(c, 0.28f, 96, 0.25f, 0.1f);
        put("get_gift", c, 0.8f, "Speaker.mAudioGetGift: a gift dialog opens");
    }
    {
        Clip c(0.09f);
        c.Tone(0, 0.09f, 900, 420, Wave::Sine, 1.0f, Pluck(0.03f));
        c.FilteredNoise(0, 0.03f, 3000, 2000, 2, 0.3f, Pluck(0.008f), 3);
        put("shoot", c, 0.6f, "Speaker.mAudioShoot: the launcher releases a shot");
    }
    {
        Clip c(0.22f);
        c.Tone(0, 0.22f, 180, 110, Wave::Sine, 1.0f, Pluck(0.07f));
        c.LowNoise(0, 0.08f, 900, 300, 0.4f, Pluck(0.03f), 5);
        put("next_floor", c, 0.6f, "Speaker.mAudioNextFloor: the board steps down");
    }
    {
        Clip c(0.07f);
        // The ratio of 1.41 again gives inharmonic partials, and the index fades within about 20
        // ms, leaving a hard, short knock.
        c.Fm(0, 0.07f, 1250, 1.41f, 1.2f, 0.02f, 1.0f, Pluck(0.018f));
        put("hit_brick", c, 0.45f, "Speaker.mAudioHitBrick: a ball hits a brick");
    }
    {
        Clip c(0.14f);
        c.Tone(0, 0.14f, 620, 1250, Wave::Triangle, 1.0f, Pluck(0.06f));
        put("hit_ball", c, 0.6f, "Speaker.mAudioHitBall: a ball takes an extra-ball prop");
    }
    {
        Clip c(0.3f);
        c.Tone(0, 0.08f, NoteHz(83), NoteHz(83), Wave::Square, 0.5f, Pluck(0.05f));
        // The second note enters 10 ms before the first ends and stops exactly at the clip's end:
        // 0.07 + 0.23 = 0.3 s.
        c.Tone(0.07f, 0.23f, NoteHz(88), NoteHz(88), Wave::Square, 0.5f, Pluck(0.09f));
        put("hit_coin", c, 0.6f, "Speaker.mAudioHitCoin: a diamond pays out");
    }
    {
        Clip c(0.32f);
        Arpeggio(c, 0, 0.06f, {67, 71, 74, 79}, Wave::Sine, 0.7f, 0.08f);
        put("hit_double_life", c, 0.65f, "Speaker.mAudioHitDoubleLife: a ball takes the second-life prop");
    }
    {
        Clip c(0.18f);
        c.Tone(0, 0.18f, 700, 1100, Wave::Triangle, 0.6f, Pluck(0.06f));
        // Both tones start at 700 Hz and part, one rising to 1100 Hz and the other falling to 500
        // Hz.
        c.Tone(0.02f, 0.16f, 700, 500, Wave::Triangle, 0.6f, Pluck(0.06f));
        put("hit_faker", c, 0.6f, "Speaker.mAudioHitFaker: a ball takes the split, shuffle or shooter prop");
    }
    {
        Clip c(0.2f);
        c.Tone(0, 0.2f, 2200, 280, Wave::Saw, 0.6f, Pluck(0.08f));
        // The small offset from the first tone, 10 Hz at the start and 20 Hz at the end, makes the
        // two beat against each other.
        c.Tone(0, 0.2f, 2210, 300, Wave::Square, 0.3f, Pluck(0.06f));
        put("hit_laser", c, 0.55f, "Speaker.mAudioHitLaser: a laser hits");
    }
    {
        Clip c(0.28f);
        c.FilteredNoise(0, 0.28f, 1800, 500, 1.2f, 1.0f, Pluck(0.07f), 7);
        c.Tone(0, 0.15f, 220, 90, Wave::Sine, 0.8f, Pluck(0.05f));
        put("break_brick", c, 0.7f, "Speaker.mAudioBreakBrick: rows of bricks break");
    }
    {
        Clip c(0.5f);
        // The noise sweeps upwards at a held level while the arpeggio over it runs down.
        c.FilteredNoise(0, 0.5f, 400, 5000, 1.5f, 0.8f, {0.05f, 0.0f, 0.2f}, 9);
        Arpeggio(c, 0.2f, 0.05f, {84, 79, 76, 72}, Wave::Sine, 0.35f, 0.07f);
        put("clean_brick", c, 0.7f, "Speaker.mAudioCleanBrick: rows are cleared on a continue");
    }
    {
        Clip c(0.5f);
        c.Tone(0, 0.2f, 330, 330, Wave::Square, 0.5f, {0.005f, 0.0f, 0.03f});
        c.Tone(0.25f, 0.25f, 262, 262, Wave::Square, 0.5f, {0.005f, 0.0f, 0.05f});
        put("hit_dead_line", c, 0.4f, "Speaker.mAudioHitDeadLine: bricks reached the line");
    }
    {
        Clip c(1.4f);
        Arpeggio(c, 0, 0.11f, {60, 64, 67, 72}, Wave::Triangle, 0.6f, 0.15f);
        // The chord enters after the arpeggio's last note, which starts at 0.33 s, and fills the
        // clip: 0.48 + 0.92 = 1.4 s.
        for (int n : {72, 76, 79, 84}) c.Tone(0.48f, 0.92f, NoteHz(n), NoteHz(n), Wave::Triangle, 0.25f, {0.01f, 0.5f, 0.2f});
        Bell(c, 0.48f, 96, 0.2f, 0.3f);
        put("game_win", c, 0.8f, "Speaker.mAudioGameWin: the win or daily-login dialog opens");
    }
    {
        Clip c(1.2f);
        Arpeggio(c, 0, 0.22f, {67, 66, 65}, Wave::Triangle, 0.6f, 0.18f);
        // Continues the semitone descent one step later, at 3 * 0.22 = 0.66 s, with a long note
        // that sags from 64 to 62.
        c.Tone(0.66f, 0.54f, NoteHz(64), NoteHz(62), Wave::Triangle, 0.6f, {0.01f, 0.35f, 0.15f});
        put("game_lose", c, 0.75f, "Speaker.mAudioGameLose: the lose dialog opens");
    }
    {
        Clip c(0.4f);
        Bell(c, 0, 88, 0.7f, 0.12f);
        Bell(c, 0.06f, 95, 0.5f, 0.12f);
        put("get_star", c, 0.7f, "Speaker.mAudioGetStar: each star of the win dialog");
    }
    {
        Clip c(0.5f);
        Bell(c, 0, 79, 0.6f, 0.15f);
        Bell(c, 0.12f, 84, 0.6f, 0.18f);
        put("new_checkpoint", c, 0.7f, "Speaker.mAudioNewCheckpoint: skin offer; a life is taken at level start");
    }
    put("bomb", Explosion(0.6f, 60, 11), 0.85f, "Speaker.mAudioBomb: a bomb or laser brick goes off");
    {
        Clip c(0.35f);
        c.FilteredNoise(0, 0.35f, 500, 3500, 1.2f, 0.9f, {0.02f, 0.0f, 0.12f}, 13);
        c.Tone(0, 0.35f, 300, 900, Wave::Saw, 0.15f, {0.02f, 0.0f, 0.12f});
        put("rocket_shoot", c, 0.7f, "Speaker.mAudioRocketShoot: a rocket brick fires");
    }
    put("rocket_crush", Explosion(0.4f, 80, 15), 0.75f, "Speaker.mAudioRocketCrush: a rocket reaches its target");
    {
        Clip c(0.45f);
        c.Tone(0, 0.45f, 110, 120, Wave::Saw, 0.4f, {0.005f, 0.0f, 0.08f});
        Noise n(17);
        for (int i = 0; i < 9; ++i) {
            // Crackles come every 45 ms with up to 20 ms of random delay, so the rhythm is uneven.
            // The last ends by 0.36 + 0.02 + 0.04 = 0.42 s, within the clip. The seed changes with
            // i, which keeps the bursts from sounding alike.
            float t = i * 0.045f + n.Uniform(0, 0.02f);
            c.FilteredNoise(t, 0.04f, 4500, 2500, 2.0f, 0.9f, Pluck(0.012f), 100u + i);
        }
        put("electricity", c, 0.7f, "Speaker.mAudioElectricity: the lightning runs");
    }
    {
        Clip c(0.3f);
        c.FilteredNoise(0, 0.3f, 2000, 7000, 2.0f, 0.6f, {0.02f, 0.0f, 0.1f}, 19);
        c.Tone(0, 0.3f, 1200, 2400, Wave::Sine, 0.35f, Pluck(0.12f));
        put("ice_shoot", c, 0.65f, "Speaker.mAudioIceShoot: an ice brick fires");
    }
    {
        Clip c(0.38f);
        Noise n(23);
        for (int i = 0; i < 7; ++i) {
            float t = i * 0.03f;
            // Later pings are shorter: the first lasts 0.3 s, the seventh 0.21 s from 0.18 s. That
            // one would end at 0.39 s, and Add drops what lies past the clip's 0.38 s.
            c.Fm(t, 0.3f - t * 0.5f, n.Uniform(2500, 5000), 2.76f, 2.0f, 0.03f, 0.4f, Pluck(0.05f));
        }
        c.FilteredNoise(0, 0.12f, 6000, 3000, 1.5f, 0.5f, Pluck(0.03f), 24);
        put("ice_crush", c, 0.65f, "Speaker.mAudioIceCrush: an ice shot reaches its target");
    }
    {
        Clip c(1.1f);
        c.Tone(0, 1.1f, 95, 70, Wave::Saw, 0.45f, {0.2f, 0.0f, 0.35f});
        c.LowNoise(0, 1.1f, 600, 300, 0.6f, {0.2f, 0.0f, 0.35f}, 29);
        // The square stays exactly an octave above the saw throughout, since both ends of its
        // glide are doubled.
        c.Tone(0, 1.1f, 190, 140, Wave::Square, 0.12f, {0.2f, 0.0f, 0.35f});
        put("plane", c, 0.65f, "Speaker.mAudioPlane: the plane of the row-cut prop");
    }
    {
        Clip c(0.8f);
        c.FilteredNoise(0, 0.8f, 300, 4000, 1.0f, 0.9f, {0.1f, 0.0f, 0.25f}, 31);
        c.Tone(0, 0.8f, 150, 600, Wave::Saw, 0.12f, {0.1f, 0.0f, 0.25f});
        put("rocket", c, 0.7f, "Speaker.mAudioRocket: a rocket prop animation starts");
    }
    {
        Clip c(0.65f);
        c.FilteredNoise(0, 0.12f, 1500, 800, 1.5f, 0.5f, Pluck(0.04f), 37);
        Arpeggio(c, 0.08f, 0.06f, {76, 79, 83, 88, 91}, Wave::Sine, 0.45f, 0.1f);
        put("gift_box", c, 0.7f, "Speaker.mAudioGiftBox: the in-level gift box opens");
    }
    put("boom_ball", Explosion(0.25f, 110, 41), 0.7f, "Speaker.mAudioBoomBall: a special ball destroys a brick");
    {
        Clip c(0.16f);
        c.FilteredNoise(0, 0.02f, 3000, 2000, 2, 0.5f, Pluck(0.006f), 43);
        c.Tone(0.01f, 0.15f, 500, 1000, Wave::Triangle, 0.8f, Pluck(0.05f));
        put("click_prop", c, 0.6f, "Speaker.mAudioClickProp: a booster prop is used or bought");
    }
    {
        Clip c(0.5f);
        Bell(c, 0, 84, 0.6f, 0.1f);
        Bell(c, 0.09f, 91, 0.6f, 0.16f);
        c.FilteredNoise(0.09f, 0.3f, 8000, 6000, 3, 0.15f, Pluck(0.1f), 47);
        put("buy", c, 0.7f, "Speaker.mAudioBuy: the store grants an item");
    }
    {
        Clip c(0.55f);
        for (int i = 0; i < 4; ++i) {
            float t = i * 0.08f;
            // The parity of i alternates the pitch between 88 and 91, a new note entering every 80
            // ms while the previous one still rings.
            c.Tone(t, 0.2f, NoteHz(88 + (i % 2) * 3), NoteHz(88 + (i % 2) * 3), Wave::Square, 0.35f, Pluck(0.05f));
        }
        put("get_coin", c, 0.6f, "Speaker.mAudioGetCoin: the diamond lottery stops on its prize");
    }
    {
        Clip c(0.7f);
        float t = 0, gap = 0.11f;
        // The gap shrinks by 15% after each tick, so the ticking speeds up. With these values all
        // 12 ticks play, the last at about 0.61 s; the test on t takes effect only if the starting
        // gap or the factor is raised.
        for (int i = 0; i < 12 && t < 0.68f; ++i) {
            c.FilteredNoise(t, 0.02f, 2500, 2200, 3, 0.8f, Pluck(0.005f), 50u + i);
            c.Tone(t, 0.03f, 1500, 1500, Wave::Sine, 0.3f, Pluck(0.01f));
            t += gap;
            gap *= 0.85f;
        }
        put("start_roll", c, 0.6f, "Speaker.mAudioStartRoll: the diamond lottery starts rolling");
    }

    // Interface buttons (their default sound name is btn_click.mp3).
    put("btn_click", Click(0.06f, 2400, 61), 0.55f, "UIButton default click");

    // The reward animations' effects, by key.
    {
        Clip c(0.35f);
        Arpeggio(c, 0, 0.08f, {76, 83}, Wave::Triangle, 0.7f, 0.1f);
        put("match", c, 0.65f, "SoundManager effect match");
    }
    {
        Clip c(0.15f);
        c.Tone(0, 0.15f, 800, 1600, Wave::Sine, 1.0f, Pluck(0.05f));
        put("pickup", c, 0.6f, "SoundManager effect pickup");
    }
    {
        Clip c(0.3f);
        c.FilteredNoise(0, 0.3f, 800, 3000, 2, 0.7f, {0.03f, 0.0f, 0.1f}, 67);
        put("se_blockani", c, 0.55f, "SoundManager effect se_blockani");
    }
    {
        Clip c(0.2f);
        c.Tone(0, 0.2f, 500, 200, Wave::Triangle, 1.0f, Pluck(0.07f));
        put("se_blockdown", c, 0.6f, "SoundManager effect se_blockdown");
    }
    {
        Clip c(0.35f);
        // The long 0.1 s attack makes the noise swell up instead of striking, while its centre
        // falls from 3000 to 600 Hz.
        c.FilteredNoise(0, 0.35f, 3000, 600, 2, 0.7f, {0.1f, 0.0f, 0.05f}, 71);
        put("se_blockreset", c, 0.55f, "SoundManager effect se_blockreset");
    }
    {
        Clip c(0.2f);
        c.Tone(0, 0.2f, 300, 700, Wave::Triangle, 1.0f, Pluck(0.07f));
        put("se_blockup", c, 0.6f, "SoundManager effect se_blockup");
    }
    {
        Clip c(0.3f);
        c.Tone(0, 0.3f, 150, 140, Wave::Square, 0.6f, {0.005f, 0.0f, 0.05f});
        // Runs 7 Hz above the first tone along the whole glide, which gives a rough, beating buzz.
        c.Tone(0, 0.3f, 157, 147, Wave::Square, 0.6f, {0.005f, 0.0f, 0.05f});
        put("se_blockwrong", c, 0.42f, "SoundManager effect se_blockwrong");
    }
    put("se_btnclick", Click(0.05f, 3000, 73), 0.55f, "SoundManager effect se_btnclick");
    {
        Clip c(0.25f);
        c.FilteredNoise(0, 0.25f, 1200, 4000, 2, 0.6f, Pluck(0.08f), 79);
        c.Tone(0, 0.1f, 400, 900, Wave::Sine, 0.5f, Pluck(0.04f));
        put("se_clearpopup", c, 0.6f, "SoundManager effect se_clearpopup");
    }
    {
        Clip c(0.8f);
        Arpeggio(c, 0, 0.08f, {72, 76, 79, 84, 88}, Wave::Triangle, 0.55f, 0.14f);
        Bell(c, 0.4f, 100, 0.2f, 0.2f);
        put("se_dailyreward", c, 0.75f, "SoundManager effect se_dailyreward");
    }
    {
        Clip c(0.3f);
        Bell(c, 0, 91, 0.8f, 0.1f);
        put("se_gethint", c, 0.65f, "SoundManager effect se_gethint");
    }
    {
        Clip c(0.35f);
        Bell(c, 0, 79, 0.8f, 0.12f);
        put("se_hintin", c, 0.55f, "SoundManager effect se_hintin");
    }
    {
        Clip c(0.9f);
        Arpeggio(c, 0, 0.09f, {67, 72, 76}, Wave::Square, 0.3f, 0.12f);
        // The chord starts one step after the arpeggio's last note, at 3 * 0.09 = 0.27 s, and
        // lasts to the end of the 0.9 s clip.
        for (int n : {72, 76, 79}) c.Tone(0.27f, 0.63f, NoteHz(n), NoteHz(n), Wave::Triangle, 0.3f, {0.01f, 0.3f, 0.15f});
        put("se_packageclear", c, 0.75f, "SoundManager effect se_packageclear");
    }
    {
        Clip c(0.6f);
        Arpeggio(c, 0, 0.1f, {72, 79, 84}, Wave::Triangle, 0.6f, 0.15f);
        put("se_questcomp", c, 0.7f, "SoundManager effect se_questcomp");
    }
    {
        Clip c(0.6f);
        // The pitches step through 88, 90, 92 and start over, giving 88, 90, 92, 88, 90.
        for (int i = 0; i < 5; ++i) Bell(c, i * 0.07f, 88 + (i % 3) * 2, 0.45f, 0.08f);
        put("se_questreward", c, 0.65f, "SoundManager effect se_questreward");
    }
    {
        Clip c(0.4f);
        c.FilteredNoise(0, 0.4f, 5000, 9000, 3, 0.4f, {0.02f, 0.15f, 0.1f}, 83);
        Arpeggio(c, 0, 0.05f, {84, 88, 91, 96}, Wave::Sine, 0.4f, 0.06f);
        put("se_usehint", c, 0.6f, "SoundManager effect se_usehint");
    }

    // Music behind the music switch: a calm loop for the menus, a livelier one in play.
    out.Sound("music_menu", Music(57, 96, false, 89), "music loop for the menus (seamless)");
    // Both loops bypass put because Music has already called Finish with its own peak.
    out.Sound("music_game", Music(60, 120, true, 97), "music loop during play (seamless)");
}

}  // namespace assetgen
