#pragma once

namespace eng {

// How finely the walkable geometry is sampled and which agent the mesh is
// cut for. Agents of other sizes walk it too; the radius only decides how far
// the mesh keeps from walls.
struct NavMeshBuildSettings {
    float cellSize = 0.3f;      // metres across a sample cell
    float cellHeight = 0.1f;    // metres per vertical step
    float agentHeight = 2.0f;   // headroom a walkable surface needs
    float agentRadius = 0.5f;   // how far the mesh stays from walls
    float agentMaxClimb = 0.4f; // steps no higher than this are walked over
    float agentMaxSlope = 45.0f; // degrees
};

} // namespace eng
