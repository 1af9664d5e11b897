/*
 * Plays named clips by keeping just the current state's name and the time spent in it. Triggers
 * lead through Play to Enter, which resets the time and shows the first frame at once; Update then
 * adds time and shows the frame that is due. Show works out picture and colour afresh from the
 * time and writes them to the object's sprite or image. The clip is looked up by name at each use,
 * so adding states cannot leave a stale pointer here.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Animator::AddState(AnimationClip clip) {
    const auto same = std::find_if(m_clips.begin(), m_clips.end(),
                                   [&clip](const AnimationClip& known) { return known.name == clip.name; });
    // A replaced clip keeps its place in the list, so the default state, which is the first entry,
    // stays the default. If it is the one playing, its time carries on.
    if (same != m_clips.end()) {
        *same = std::move(clip);
    } else {
        m_clips.push_back(std::move(clip));
    }
    if (m_current.empty()) {
        Enter(m_clips.front().name);
    }
}

// The state is not checked here, so a trigger may be added before its state. Until that state
// exists, SetTrigger returns false, because Play refuses it.
void Animator::AddTrigger(const std::string& trigger, const std::string& state) {
    m_triggers[trigger] = state;
}

bool Animator::SetTrigger(const std::string& trigger) {
    const auto found = m_triggers.find(trigger);
    return found != m_triggers.end() && Play(found->second);
}

bool Animator::Play(const std::string& state, bool restart) {
    if (!HasState(state)) {
        return false;
    }
    if (state != m_current || restart) {
        Enter(state);
    }
    return true;
}

const std::string& Animator::CurrentStateName(int layer) const {
    static const std::string none;
    return layer == 0 ? m_current : none;
}

bool Animator::HasState(const std::string& state, int layer) const {
    return layer == 0 && GetClip(state) != nullptr;
}

// The pointer leads into m_clips, so it holds only until AddState next adds a clip, which may move
// them all.
const AnimationClip* Animator::GetClip(const std::string& name) const {
    const auto found = std::find_if(m_clips.begin(), m_clips.end(),
                                    [&name](const AnimationClip& clip) { return clip.name == name; });
    return found != m_clips.end() ? &*found : nullptr;
}

std::vector<const AnimationClip*> Animator::Clips() const {
    std::vector<const AnimationClip*> clips;
    for (const AnimationClip& clip : m_clips) {
        clips.push_back(&clip);
    }
    return clips;
}

bool Animator::IsFinished() const {
    const AnimationClip* clip = CurrentClip();
    return clip && !clip->loop && m_stateTime >= clip->Length();
}

void Animator::OnEnable() {
    // A controller switched on again (a pooled object reused) starts over from its default state.
    if (!m_clips.empty()) {
        Enter(m_clips.front().name);
    }
}

void Animator::Update() {
    const float delta = useUnscaledTime ? GetTime().unscaledDeltaTime : GetTime().deltaTime;
    if (CurrentClip()) {
        // The time is scaled by speed, so it counts seconds of the clip: at speed 2 a one-second
        // clip is finished after half a second.
        m_stateTime += delta * speed;
        Show();
    }
}

const AnimationClip* Animator::CurrentClip() const {
    return GetClip(m_current);
}

void Animator::Enter(const std::string& state) {
    m_current = state;
    m_stateTime = 0.0f;
    Show();
}

void Animator::Show() const {
    const AnimationClip* clip = CurrentClip();
    if (!clip) {
        return;
    }
    // The sprite wins when the object has both; the image is looked up only without one.
    SpriteRenderer* sprite = Owner().GetComponent<SpriteRenderer>();
    UIImage* image = sprite ? nullptr : Owner().GetComponent<UIImage>();
    if (!clip->frames.empty() && clip->frameRate > 0.0f) {
        const auto count = static_cast<long>(clip->frames.size());
        // With 4 frames at 12 per second, 0.5 s gives step 6: a looping clip shows index 6 % 4 =
        // 2, any other stays on index 3. Time below zero, which a negative speed can cause, counts
        // as 0 so that the index cannot be negative.
        const long step = static_cast<long>(std::floor(std::max(0.0f, m_stateTime) * clip->frameRate));
        const long index = clip->loop ? step % count : std::min(step, count - 1);
        const std::string& frame = clip->frames[static_cast<std::size_t>(index)];
        // Most frames show the picture already shown; copying its name would allocate.
        if (sprite && sprite->Image() != frame) {
            sprite->SetImage(frame);
        } else if (image && image->Image() != frame) {
            image->SetImage(frame);
        }
    }
    if (clip->tintFrom && clip->tintTo) {
        const float length = clip->Length();
        // A fade without length goes straight to its end colour. The time is clamped, not wrapped,
        // so the colour holds at the end even when the frames loop.
        const float t = length > 0.0f ? Clamp01(m_stateTime / length) : 1.0f;
        const Color tint = Lerp(*clip->tintFrom, *clip->tintTo, t);
        if (sprite) {
            sprite->color = tint;
        } else if (image) {
            image->color = tint;
        }
    }
}

} // namespace eng
