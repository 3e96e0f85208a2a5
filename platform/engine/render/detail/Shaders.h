#pragma once

namespace eng {

// The renderer's shader sources, without their version line (GlProgram adds
// the one for the context), so that desktop GL and GLES 3 share them.
struct Shaders {
    static constexpr int kMaxPointLights = 8;
    static constexpr int kSkyVertices = 48 * 16 * 6; // the sky grid's cells, two triangles each

    // Put in front of the shaders that use them.
    static const char* const fogSnippet;
    static const char* const lightingSnippet;

    static const char* const meshVertex;
    static const char* const meshFragment;
    static const char* const skyVertex;
    static const char* const skyFragment;
    static const char* const blobVertex;
    static const char* const blobFragment;
    static const char* const effectVertex;
    static const char* const effectFragment;
    static const char* const uiVertex;
    static const char* const uiFragment;
};

} // namespace eng
